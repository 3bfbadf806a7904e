// Guesses the source format of an aperture list (the whole input): the quiet guess of the import
// dialog's Guess Type button, then the stricter guess of the automatic import, which also converts
// the list with the format it found.

#include <cstddef>
#include <cstdint>
#include <string>

#include "conversion/conversion.h"
#include "conversion/guess.h"
#include "fuzz_folder.h"
#include "support/app.h"

using namespace kestrovane;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzing::SetUpFuzzTarget("guess", *argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzing::InputScope scope;
    const std::string list = fuzzing::WriteInput("list.apt", data, size);
    CKestrovaneApp app;
    Conversion c(app);
    GuessApertureSourceQuietly(c, list);
    ApertureSourceId source = NoApertureSource;
    GuessAndValidateApertureSource(c, list, source);
    return 0;
}
