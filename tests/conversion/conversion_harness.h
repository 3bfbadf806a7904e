#pragma once

// Runs an aperture list through the whole conversion, as the import does (ConvertBuiltInApertureFile on
// a file in a folder of its own), and takes the environment file apart, so that a reader's test
// compares the records it wrote:
//
//     const ConvertedList out = ConvertList(folder, ReadFixtureList("alpha-c.lst"), "Alpha-C",
//                                           "Units=mils, Map=True");
//     EXPECT_THAT(out.records, ElementsAre("10 0 0.05 0", ...));
//
// The conversion runs without a display: a question that the parameters do not answer gets No,
// a dialog Cancel. What it prints on standard error (the summary, the error report) is kept.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <kestrovane/kestrovane.h>

#include "common/temp_folder.h"

namespace kestrovane::testing {

struct ConvertedList {
    // What ConvertBuiltInApertureFile returned.
    bool result = false;
    // The environment file with LF line ends; empty when none was written.
    std::string environment;
    // Its header: the Gerber file name and the line of digits and flags ("3 6 11").
    std::string gerberName;
    std::string format;
    // One line per aperture record, and the layer lines of the trailer.
    std::vector<std::string> records;
    std::vector<std::string> layers;
    // The counts of the read, and what the conversion printed on standard error.
    unsigned recognized = 0;
    unsigned unrecognized = 0;
    std::string messages;
};

// The text of a list of tests/conversion/lists/, as it stands.
std::string ReadFixtureList(std::string_view fileName);

// Converts `list` as the source format with the display name `sourceName` with a fresh
// conversion whose parameter list is `params`. The list is written to `fileName` in `folder`.
ConvertedList ConvertList(const TempFolder& folder, std::string_view list, std::string_view sourceName,
                          std::string_view params, const IMPORT_APERTURE_INFO& info = {},
                          std::string_view fileName = "list.apt");

// The quiet trial read that guessing makes of `list` as the source format `sourceName`: its header
// (units kept, not asked), then its first 110 lines, writing nothing. The recognised count, or -1
// when the header refused the list.
int TrialRecognizedCount(const TempFolder& folder, std::string_view list, std::string_view sourceName,
                         std::string_view fileName = "trial.apt");

// The parts of an environment file (LF or CR LF line ends).
void SplitEnvironment(std::string_view environment, ConvertedList& out);

// A row of a reader's table of lists: a list of tests/conversion/lists/, the source format and
// parameters it is converted with, and what the environment file must hold. Custom records end in
// a blank. The counts are compared where a row gives them.
struct ListCase {
    const char* list;
    const char* source;
    const char* params;
    const char* gerberName;
    const char* format;  // the header's line of digits and flags
    std::vector<std::string> records;
    std::vector<std::string> layers = {};
    std::optional<unsigned> recognized = std::nullopt;
    std::optional<unsigned> unrecognized = std::nullopt;
};

// Converts the row's list and compares the environment file with the row: the conversion
// succeeds, and the header, every record, every layer line and the given counts are the row's.
void ExpectListGivesItsRecords(const ListCase& test);

// Guessing tries a format by a quiet trial read, which writes nothing: it counts what the
// conversion of the row's list counts (and the row's count, where it gives one).
void ExpectTrialCountsAsConversion(const ListCase& test);

}  // namespace kestrovane::testing
