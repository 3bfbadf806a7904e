// Each row of a list starts from nothing: a size, rotation or word that a row does not give is 0
// or empty, not what the row before left, whether the driver hands the reader its lines or the
// reader reads them itself. The carry-overs that a format has (a ditto mark, the shape word of a
// heading, a power aperture without sizes) stay.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "conversion_harness.h"

namespace kestrovane::testing {
namespace {

// Each list (a few rows of its format, in lists/rows/) gives a row that lacks what the row before
// it had. Custom records end in a blank.
const std::vector<ListCase> listCases = {
    // A circle after a rectangle has no second size (a report that reads its table itself).
    {"rows/report-file-one-size.lst",
     "Report File",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 2 0.06 0.03", "11 0 0.05 0"}},
    {"rows/gap-version-3-one-size.lst",
     "GAP",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 2 0.06 0.04", "11 0 0.05 0"}},
    // A one-line reader: a rectangle of one size.
    {"rows/ap-source-22-one-size.lst",
     "Ap Source 22",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"12 2 0.06 0.04", "13 2 0.05 0"}},
    // A row without a rotation is not turned by that of the row before.
    {"rows/pcad-unit-no-rotation.lst",
     "Pcad",
     "Map=True",
     "in.pho",
     "3 6 11",
     {"11 2 0.03 0.05", "13 2 0.05 0.03"}},
    // A row without a shape word is no rectangle because the row before was one.
    {"rows/zuken-symbols-no-shape.lst",
     "Zuken",
     "Units=mils, Map=True",
     "in.pho",
     "3 6 11",
     {"10 2 0.03 0.05", "11 14 0.1 1 <-60X40> 0.1 0.1 "},
     {},
     1,
     1},
    // The second aperture of a line takes no inner size from a thermal before it.
    {"rows/alpha-c-two-apertures.lst",
     "Alpha-C",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"10 5 0.1 0.015 0.08 4 45", "11 14 0.1 1 <OVAL-0.06X0> 0.1 0.1 "}},
    // A circle over the size limit is named for its own shape, not for the word of the row before.
    {"rows/ts-over-the-limit.lst",
     "TS",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"12 14 0.1 1 <X-0.05X0> 0.1 0.1 ", "13 14 0.1 2 <Circle-2000X0> 0.1 0.1 "}},
    // A power aperture without sizes takes those of the aperture defined before it.
    {"rows/mentor-power-without-sizes.lst",
     "Mentor",
     "Units=inches, Map=True",
     "in.pho",
     "3 6 11",
     {"12 0 0.06 0", "12 5 0.06 0.008 0.048 4 45"}},
};

TEST(ReaderRows, WhatARowDoesNotGiveStartsFromNothing) {
    for (const ListCase& test : listCases)
        ExpectListGivesItsRecords(test);
}

}  // namespace
}  // namespace kestrovane::testing
