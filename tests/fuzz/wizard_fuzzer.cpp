// Reads a layout of the aperture file wizard (a .wzd file) and runs it over a list as format
// guessing does: the quiet trial of the layout, then the search of the saved layouts. The input is
// the .wzd file; when it holds a NUL byte, what follows the first is the list, otherwise the list
// below.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/conversion.h"
#include "fuzz_folder.h"
#include "support/app.h"
#include "wizard/layout_matching.h"
#include "wizard/wizard_template.h"

using namespace kestrovane;

namespace {

constexpr const char* LayoutName = "Fuzzed";

// A list of separated fields, with a heading, shape words, decimal commas in one row and a gap.
constexpr std::string_view SampleList =
    "APERTURE LIST\n"
    "D10 ROUND 0.010 0.010 LINE\n"
    "D11 RECT 0.060 0.040 FLASH\n"
    "D12,OBLONG,0.080,0.050\n"
    "\n"
    "D13 TARGET 0,125 0,125 FLASH\n"
    "D14 THERMAL 0.070 0.050 0.015 4 45\n";

std::string LayoutFolder() {
    return fuzzing::WorkFolder() + "/layouts";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzing::SetUpFuzzTarget("wizard", *argc, *argv);
    // The settings store is the target's own and lives through the run; the folder is made anew
    // for each input.
    const CKestrovaneApp app;
    if (!SetWizardDirectory(app, LayoutFolder()))
        return 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzing::InputScope scope;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    const std::string_view layoutText = input.substr(0, nul);
    const std::string_view listText = nul == std::string_view::npos ? SampleList : input.substr(nul + 1);
    const std::string layoutPath =
        fuzzing::WriteInput(std::string("layouts/") + LayoutName + ".wzd", layoutText);
    const std::string list = fuzzing::WriteInput("list.apr", listText);

    CKestrovaneApp app;
    Conversion c(app);
    CWizardTemplate layout(c.out.CurrentGerberFormat);
    layout.typeName = LayoutName;
    layout.path = layoutPath;
    layout.Read(c, true);
    RunWizardTrial(c, LayoutName, list);
    FindMatchingWizardLayout(c, list);
    return 0;
}
