// Job files and archives: the first byte of the input picks what reads the rest (its value modulo
// six), each from a file with the extension it expects.
//
//     0  a Gerber job file, as text and as the record of the import
//     1  the test for an archive of an ODB++ job
//     2  an archive unpacked into the program temp folder for an import, and removed again
//     3  the same unpacked as it stands
//     4  the netlist test, with and without netlist records
//     5  the test for a format the viewer reads itself (HP-GL)

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_folder.h"
#include "services/archives.h"
#include "services/dot_net_wrapper.h"
#include "services/job_files.h"
#include "services/netlists.h"
#include "services/odb_jobs.h"
#include "services/viewer_formats.h"
#include "support/temp_files.h"

using namespace kestrovane;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzing::SetUpFuzzTarget("jobs", *argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const fuzzing::InputScope scope;
    const std::uint8_t* rest = data + 1;
    const std::size_t restSize = size - 1;
    switch (data[0] % 6) {
        case 0: {
            const std::string job = fuzzing::WriteInput("board.gbrjob", rest, restSize);
            Morrowlet::GbrJob::GetGbrJobText(job);
            DotNetWrapper::GetGbrJob(job);
            break;
        }
        case 1:
            IsODBFile(fuzzing::WriteInput("job.tgz", rest, restSize).c_str());
            break;
        case 2:
        case 3: {
            const std::string archive = fuzzing::WriteInput("board.zip", rest, restSize);
            const std::string folder =
                data[0] % 6 == 2 ? UnzipFile(archive.c_str()) : UnzipFileRaw(archive.c_str());
            if (!folder.empty())
                RemoveTempTree(folder);
            break;
        }
        case 4: {
            const std::string netlist = fuzzing::WriteInput("board.ipc", rest, restSize);
            GuessNetFormat(netlist.c_str(), false);
            GuessNetFormat(netlist.c_str(), true);
            break;
        }
        default:
            tbGlanceGetFileFormat(fuzzing::WriteInput("plot.plt", rest, restSize).c_str());
            break;
    }
    return 0;
}
