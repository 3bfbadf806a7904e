// Identifies and measures a file, as `kestrovane guess` and `kestrovane type` do: the quiet
// GuessFileType (which measures a Gerber, MDA or drill file again) and FileType. Some types are told
// by the file's extension, so the first byte of the input picks one (its value modulo the number of
// extensions below); the rest is the file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include <kestrovane/kestrovane.h>

#include "conversion/errors.h"
#include "exports/file_type_exports.h"
#include "exports/module.h"
#include "fuzz_folder.h"

using namespace kestrovane;

namespace {

// Keep the order: the seeds are made with these numbers (scripts/fuzz).
constexpr std::array<const char*, 16> Extensions = {
    "gbr", "drl", "lst", "txt", "zip", "tgz", "gbrjob", "plt",
    "hpg", "ipc", "net", "dxf", "f04", "jwb", "tap",    "dat",
};

// The settings of a guess: every kind of file is looked for.
constexpr const char* Settings =
    "MinSizeX=1, MinSizeY=1, MaxSizeX=26, MaxSizeY=26, BoardUnits=Inch, GerberUnits=English, "
    "DrillUnits=English, ScanForData=True, ScanForApertures=True, ScanForNetlists=True";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzing::SetUpFuzzTarget("identify", *argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const fuzzing::InputScope scope;
    const std::string path = fuzzing::WriteInput(
        std::string("board.") + Extensions[data[0] % Extensions.size()], data + 1, size - 1);
    ExportsModule module;
    IMPORT_GUESSFILE guess;
    guess.path = path.c_str();
    try {
        RunGuessFileType(module, guess, KSV_QUIET, Settings);
    } catch (const ConversionAbortJump&) {
        // A file that cannot be read to its end: the export gives false.
    } catch (const ConversionEndJump&) {
    }
    RunFileType(module, path.c_str());
    return 0;
}
