// What an import call takes from its record and gives back.

#include <gtest/gtest.h>

#include <string>

#include "conversion/units.h"
#include "exports/import_call.h"
#include "exports/import_fixture.h"

namespace kestrovane::testing {
namespace {

using ImportCallTest = ImportTest;

TEST_F(ImportCallTest, TheRecordGivesTheUnitsOfAnImportOfSeveralFiles) {
    struct Case {
        std::uint8_t sameUnits, unitsPending, unitsIndex;
        std::uint32_t mode;
        std::uint8_t same, index;
        double scale;
    };
    const Case cases[] = {
        // Each file its own units: the scale starts at 1 and the index is left for the list.
        {0, 0, 6, 1, 0, 3, 1.0},
        // The same units for all, given by the caller.
        {1, 0, 6, 2, 1, 6, 0.1},
        {1, 0, 1, 2, 1, 1, 0.001},
        // The same units for all, still to be found.
        {1, 1, 6, 1, 1, 3, 1.0},
        // An index that names no units is not applied.
        {1, 0, 12, 1, 1, 3, 1.0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message()
                     << int(test.sameUnits) << int(test.unitsPending) << int(test.unitsIndex));
        Conversion& c = module_.conversion;
        SetUnitsIndex(c, 3);
        c.units.UnitsScale = 42;
        IMPORT_APERTURE_INFO info;
        info.sameUnits = test.sameUnits;
        info.unitsPending = test.unitsPending;
        info.unitsIndex = test.unitsIndex;
        ApplyUnitsSettings(c, info);
        EXPECT_EQ(c.units.UnitsMode, test.mode);
        EXPECT_EQ(c.units.SameUnits, test.same);
        EXPECT_EQ(c.units.UnitsIndex, test.index);
        EXPECT_DOUBLE_EQ(c.units.UnitsScale, test.scale);
    }
}

TEST_F(ImportCallTest, BeginTakesTheListsAndThePermissionForDCodes4To9) {
    struct Case {
        const char* params;
        std::uint8_t allowed;  // in the record
        std::uint8_t expectAllowed, expectAsked;
    };
    const Case cases[] = {
        {nullptr, 0, 0, 0},
        {"Units=mm, AllowDCodes4Thru9=True", 0, 1, 1},
        {"AllowDCodes4Thru9=False", 0, 0, 1},
        // The record's permission stands; the list is not read for it.
        {"AllowDCodes4Thru9=False", 1, 1, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.params != nullptr ? test.params : "(null)");
        Conversion& c = module_.conversion;
        IMPORT_APERTURE_INFO info;
        info.verboseMode = KSV_QUIET;
        info.params = test.params;
        info.allowDCodes4Thru9 = test.allowed;
        BeginExportCall(c, info);
        EXPECT_EQ(c.app.m_params, test.params != nullptr ? test.params : "");
        EXPECT_EQ(c.app.m_result, c.app.m_params);
        EXPECT_TRUE(c.app.IsQuiet());
        EXPECT_TRUE(IsQuietMode(c));
        EXPECT_EQ(c.emit.DCodes4Thru9Allowed, test.expectAllowed);
        EXPECT_EQ(c.emit.DCodes4Thru9Asked, test.expectAsked);
    }
}

TEST_F(ImportCallTest, StoreGivesBackTheUnitsOnlyWhenTheCallerDidNotFixThem) {
    Conversion& c = module_.conversion;
    c.app.m_result = "Units=mm";
    c.emit.DCodes4Thru9Allowed = 1;
    SetUnitsIndex(c, 6);
    for (const std::uint32_t mode : {0u, 1u, 2u}) {
        c.units.UnitsMode = mode;
        IMPORT_APERTURE_INFO info;
        info.unitsIndex = 9;
        StoreExportResults(c, info);
        EXPECT_EQ(info.unitsIndex, mode < 2 ? 6 : 9);
        EXPECT_EQ(info.result, "Units=mm");
        EXPECT_EQ(info.allowDCodes4Thru9, 1);
    }
}

}  // namespace
}  // namespace kestrovane::testing
