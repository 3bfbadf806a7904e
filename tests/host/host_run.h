#pragma once

// What a run of the command-line host gave back, for the tests that run it as a user would.

#include <string>

namespace kestrovane::testing {

struct HostRun {
    int status = -1;  // the exit status; -1 when the host did not exit normally
    std::string out;  // standard output
    std::string err;  // standard error, where the test keeps it
};

// Runs a shell command line and collects its standard output and exit status.
HostRun RunCommandLine(const std::string& command);

}  // namespace kestrovane::testing
