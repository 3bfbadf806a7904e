// Writes HP-GL for a cutting plotter from a Gerber file: the first byte of the input picks the
// flash mode (its two low bits: move, touch, circle, left out), the rest is the Gerber file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "conversion/conversion.h"
#include "fuzz_folder.h"
#include "identify/cutter_hpgl.h"
#include "platform/output_file.h"
#include "support/app.h"

using namespace kestrovane;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzing::SetUpFuzzTarget("cutter", *argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const fuzzing::InputScope scope;
    const std::string gerber = fuzzing::WriteInput("board.gbr", data + 1, size - 1);
    CKestrovaneApp app;
    Conversion c(app);
    std::unique_ptr<OutputFile> out;
    OutputCutterHpgl(c, out, gerber, fuzzing::WorkFolder() + "/board.hpgl", data[0] & 3);
    return 0;
}
