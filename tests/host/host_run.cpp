/*
 * Runs a shell command through a pipe, drains its standard output to the end, and only then closes
 * the pipe to learn the exit status.
 */
#include "host_run.h"

#include <sys/wait.h>

#include <cstdio>

namespace kestrovane::testing {

HostRun RunCommandLine(const std::string& command) {
    HostRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace kestrovane::testing
