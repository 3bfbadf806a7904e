// Converts an aperture list as one of the 112 source formats: the first byte of the input picks the
// format (its value modulo 112), the rest is the list. The conversion runs quiet and without a
// display, so nothing waits. Its units and its other questions are answered by a parameter list,
// one of three that the first byte picks as well (its value divided by 112): the usual answers, the
// other answers, and none at all, when every question gets No and every dialog Cancel.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include <kestrovane/kestrovane.h>

#include "conversion/conversion.h"
#include "conversion/driver.h"
#include "conversion/source_table.h"
#include "fuzz_folder.h"
#include "support/app.h"

using namespace kestrovane;

namespace {

// A parameter list, and D codes 4 to 9 answered as the import call answers them from it.
struct Answers {
    const char* params;
    bool dCodes4Thru9Answered;
    bool dCodes4Thru9Allowed;
};
constexpr std::array<Answers, 3> AnswerSets = {{
    {"Units=mils, Map=True, AllowDCodes4Thru9=True, AddLengthAndSize=True, Wheel=255", true, true},
    {"Units=mm, Map=False, AllowDCodes4Thru9=False, AddLengthAndSize=False, Wheel=24", true, false},
    {"", false, false},
}};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzing::SetUpFuzzTarget("convert", *argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const fuzzing::InputScope scope;
    const std::string list = fuzzing::WriteInput("list.apt", data + 1, size - 1);
    const Answers& chosen = AnswerSets[data[0] / ApertureSourceCount];
    CKestrovaneApp app;
    app.m_params = chosen.params;
    app.m_result = app.m_params;
    Conversion c(app);
    c.CurrentApertureSource = static_cast<ApertureSourceId>(data[0] % ApertureSourceCount);
    c.emit.DCodes4Thru9Asked = chosen.dCodes4Thru9Answered ? 1 : 0;
    c.emit.DCodes4Thru9Allowed = chosen.dCodes4Thru9Allowed ? 1 : 0;
    IMPORT_APERTURE_INFO info;
    info.verboseMode = KSV_QUIET;
    ConvertBuiltInApertureFile(c, list, false, info);
    return 0;
}
