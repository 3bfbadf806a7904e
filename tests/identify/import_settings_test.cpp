// The import settings: their text form, the settings store, the current board limits, the scan
// context and the settings window.

#include "identify/import_settings.h"
#include "common/widgets.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>

#include "platform/gui.h"
#include "support/parameter_list.h"
#include "support/private_registry_fixture.h"
#include "support/registry.h"
#include "support/separated_list.h"

namespace kestrovane::testing {
namespace {

// Checks the import settings along three paths: a settings text exchanged through a ParameterList,
// values in the registry, and edits made in the modal window. Tests build settings objects on the
// shared `current` limits, so making limits current shows up there in inches, whatever unit the
// settings hold. The helpers write and read raw registry values beside the code under test, which
// lets a test plant stored values before a load and look at what a save left. Storing has to come
// before the load, reset or window opening that should see it.
class ImportSettingsTest : public PrivateRegistry {
  protected:
    // The values that the settings store holds under the settings key.
    std::string Text(const char* valueName) const {
        // The marker survives when the lookup finds nothing to put in its place, so a test can
        // tell a value that was never written from an empty one.
        std::string text = "(missing)";
        CRegistry().GetString(BoardSizeLimits::RegistryKey().c_str(), valueName, text);
        return text;
    }
    std::int32_t Number(const char* valueName) const {
        // Saved flags and units are 0 or 1 here, so -99 can only mean that no number was read.
        std::int32_t value = -99;
        CRegistry().GetDWord(BoardSizeLimits::RegistryKey().c_str(), valueName, value);
        return value;
    }
    void StoreText(const char* valueName, const char* text) const {
        CRegistry().SetString(BoardSizeLimits::RegistryKey().c_str(), valueName, text);
    }
    void StoreNumber(const char* valueName, DWORD value) const {
        CRegistry().SetDWord(BoardSizeLimits::RegistryKey().c_str(), valueName, value);
    }
    // The minimum comes before the maximum, and each serves both X and Y. Sizes are stored as text
    // but units as a number, 1 for millimeters and 0 for inches; a value of the other kind is not
    // picked up on loading.
    void StoreLimits(const char* minimum, const char* maximum, DWORD units) const {
        StoreText("Max board size X", maximum);
        StoreText("Max board size Y", maximum);
        StoreText("Min board size X", minimum);
        StoreText("Min board size Y", minimum);
        StoreNumber("Board units", units);
    }

    // Starts at zero instead of the default 3 and 26, so a test can see whether a call has made
    // limits current. The settings objects write to this member, not to a copy of it.
    BoardLimitsInches current{0, 0, 0, 0};
};

struct Limits {
    double minX, minY, maxX, maxY;
};

// `what` is printed with a failure and names the case, which matters when the call sits in a loop.
void ExpectLimits(const BoardSizeLimits& limits, const Limits& expected, const std::string& what) {
    EXPECT_DOUBLE_EQ(limits.m_minX, expected.minX) << what;
    EXPECT_DOUBLE_EQ(limits.m_minY, expected.minY) << what;
    EXPECT_DOUBLE_EQ(limits.m_maxX, expected.maxX) << what;
    EXPECT_DOUBLE_EQ(limits.m_maxY, expected.maxY) << what;
}

// A size given for one axis alone serves both: MinSizeX=2 gives minima of 2 and 2, while
// MinSizeX=0, MinSizeY=1 keeps 0 and 1 apart. A refused size, such as -5, leaves the default of 3.
TEST_F(ImportSettingsTest, SizesReadFromASettingsText) {
    const struct {
        const char* text;
        Limits limits;
    } cases[] = {
        {"MinSizeX=2", {2, 2, 26, 26}},
        {"MinSizeY=4, MaxSizeY=20", {4, 4, 20, 20}},
        {"MaxSizeX=0", {3, 3, 26, 26}},  // a maximum of 0 is none
        {"MinSizeX=0, MinSizeY=1", {0, 1, 26, 26}},
        {"MinSizeX=30, MinSizeY=30", {0, 0, 26, 26}},  // a minimum that is not below the maximum
        {"MinSizeX=1, MaxSizeX=10, MaxSizeY=12", {1, 1, 10, 12}},
        {"MinSizeX=-5, MaxSizeX=abc", {3, 3, 26, 26}},  // not a number reads as 0
        {"", {3, 3, 26, 26}},
    };
    // Each case gets new settings, because keys missing from a text keep earlier values and would
    // carry over from the case before. The text is copied into a string since the list works on a
    // string that it can also change.
    for (const auto& c : cases) {
        CDlgImportDirInfo settings(current);
        std::string text = c.text;
        ParameterList list(text);
        settings.ExchangeSettings(list, false);
        ExpectLimits(settings, c.limits, c.text);
    }
}

TEST_F(ImportSettingsTest, UnitsAndFlagsReadFromASettingsText) {
    CDlgImportDirInfo settings(current);
    // Unit names match in any case. For the flags, the shortened "Tru" still counts as true, while
    // "F" and "no" count as false.
    std::string text =
        "GerberUnits=metric, DrillUnits=Metric, BoardUnits=mm, AptFilesUseSameUnits=true, "
        "ScaleGivenFiles=False, "
        "ScanForData=F, ScanForApertures=Tru, ScanForNetlists=no";
    ParameterList list(text);
    settings.ExchangeSettings(list, false);
    EXPECT_EQ(settings.m_gerberUnits, 1);
    EXPECT_EQ(settings.m_drillUnits, 1);
    EXPECT_EQ(settings.m_boardUnits, 1);
    EXPECT_TRUE(settings.m_sameUnits);
    EXPECT_FALSE(settings.m_scaleGivenFiles);
    EXPECT_FALSE(settings.m_scanForData);
    EXPECT_TRUE(settings.m_scanForApertures);
    EXPECT_FALSE(settings.m_scanForNetlists);

    // Keys that a text lacks leave their settings; other values read as English and inches.
    std::string second = "DrillUnits=Metres, ScanForData=True";
    ParameterList secondList(second);
    settings.ExchangeSettings(secondList, false);
    EXPECT_EQ(settings.m_gerberUnits, 1);
    // The key is present, so "Metres" does not keep the earlier 1 but sets the units back to 0.
    EXPECT_EQ(settings.m_drillUnits, 0);
    EXPECT_EQ(settings.m_boardUnits, 1);
    EXPECT_TRUE(settings.m_scanForData);
    EXPECT_TRUE(settings.m_sameUnits);
    EXPECT_EQ(current.maxX, 0);  // loading makes nothing current
}

TEST_F(ImportSettingsTest, SettingsWrittenAsText) {
    CDlgImportDirInfo settings(current);
    settings.m_minX = 0.5;
    settings.m_maxY = 660.4;
    settings.m_boardUnits = 1;
    settings.m_drillUnits = 1;
    settings.m_scanForNetlists = false;
    // Dir is a key the settings do not know and must survive. MinSizeX and ScanForData are already
    // there with other values, so writing has to replace them and not add a second entry.
    std::string text = "Dir=C:\\jobs, MinSizeX=9, ScanForData=False";
    ParameterList list(text);
    settings.ExchangeSettings(list, true);
    // The whole text is compared, so order and spelling count too. ScanForData first stood right
    // after MinSizeX but is expected after BoardUnits: a rewritten key moves to its turn in the
    // writing order. Sizes are written as they stand, without conversion, so 3 and 660.4 appear
    // side by side under MM.
    EXPECT_EQ(text,
              "Dir=C:\\jobs, MinSizeX=0.5, MinSizeY=3, MaxSizeX=26, MaxSizeY=660.4, GerberUnits=English, "
              "DrillUnits=Metric, AptFilesUseSameUnits=False, ScaleGivenFiles=True, BoardUnits=MM, "
              "ScanForData=True, "
              "ScanForApertures=True, ScanForNetlists=False");

    CDlgImportDirInfo again(current);
    ParameterList readBack(text);
    again.ExchangeSettings(readBack, false);
    ExpectLimits(again, {0.5, 3, 26, 660.4}, "read back");
    EXPECT_EQ(again.m_boardUnits, 1);
    EXPECT_EQ(again.m_drillUnits, 1);
    EXPECT_FALSE(again.m_scanForNetlists);
}

TEST_F(ImportSettingsTest, CurrentLimitsAreInInches) {
    CDlgImportDirInfo settings(current);
    std::string text = "BoardUnits=MM, MinSizeX=76.2, MinSizeY=76.2, MaxSizeX=660.4, MaxSizeY=660.4";
    ParameterList list(text);
    settings.ExchangeSettings(list, false);
    // Divides by 25.4 when the board units are millimeters: 76.2 becomes 3 and 660.4 becomes 26.
    // The settings keep their own millimeter values.
    settings.MakeCurrent();
    EXPECT_DOUBLE_EQ(current.minX, 3);
    EXPECT_DOUBLE_EQ(current.minY, 3);
    EXPECT_DOUBLE_EQ(current.maxX, 26);
    EXPECT_DOUBLE_EQ(current.maxY, 26);
    EXPECT_EQ(settings.GetMaxSize().first, current.maxX);

    // Both ends of the limits lie inside.
    current = {3, 2, 26, 20};
    // Contains compares with `current`, not with the settings' own sizes: 26.001 is refused below
    // although m_maxX is still 660.4.
    EXPECT_TRUE(settings.Contains(26, 20));
    EXPECT_TRUE(settings.Contains(3, 2));
    EXPECT_FALSE(settings.Contains(26.001, 10));
    EXPECT_FALSE(settings.Contains(10, 1.99));

    // The m_dlg fields are the window's working copy. Commit moves them into the settings and
    // makes the result current, so 254 mm arrives as 10 inches; Revert copies the other way and
    // drops the edits.
    settings.m_dlgMinX = 1;
    settings.m_dlgMaxX = 254;
    settings.Commit();
    EXPECT_DOUBLE_EQ(settings.m_minX, 1);
    EXPECT_DOUBLE_EQ(current.maxX, 10);
    settings.m_minX = 2;
    settings.Revert();
    EXPECT_DOUBLE_EQ(settings.m_dlgMinX, 2);
}

TEST_F(ImportSettingsTest, TheLibraryStartsWithTheDefaultLimits) {
    // Default construction is tested on its own here, because the fixture's `current` is
    // deliberately set to zeros.
    const BoardLimitsInches fresh;
    EXPECT_EQ(fresh.minX, 3);
    EXPECT_EQ(fresh.minY, 3);
    EXPECT_EQ(fresh.maxX, 26);
    EXPECT_EQ(fresh.maxY, 26);
}

TEST_F(ImportSettingsTest, LimitsLoadOnlyWhole) {
    StoreText("Max board size X", "10");
    BoardSizeLimits limits(current);
    // One stored size out of the five values is not enough. The load reports false, and the 10 is
    // not taken over even in part.
    EXPECT_FALSE(limits.Load());
    ExpectLimits(limits, {3, 3, 26, 26}, "without units");
    EXPECT_EQ(limits.m_boardUnits, 0);

    StoreLimits("50.8", "254", 1);
    EXPECT_TRUE(limits.Load());
    // Loading keeps the stored millimeters. Only MakeCurrent converts them, 254 to 10 inches.
    ExpectLimits(limits, {50.8, 50.8, 254, 254}, "whole");
    EXPECT_EQ(limits.m_boardUnits, 1);
    limits.MakeCurrent();
    EXPECT_DOUBLE_EQ(current.maxY, 10);
}

TEST_F(ImportSettingsTest, LimitsSavedOnlyWhenChanged) {
    StoreLimits("2", "20", 0);
    BoardSizeLimits limits(current);
    ASSERT_TRUE(limits.Load());
    // Removing one value behind the object's back serves as a probe: had Save written anything,
    // the units would be back.
    CRegistry().Delete(BoardSizeLimits::RegistryKey().c_str(), "Board units");
    limits.Save();  // unchanged since the load: nothing is written
    EXPECT_EQ(Number("Board units"), -99);

    limits.m_maxX = 21.25;
    // A single changed size writes the units again as well, so the store is whole once more and
    // can be loaded.
    limits.Save();
    EXPECT_EQ(Text("Max board size X"), "21.25");
    EXPECT_EQ(Number("Board units"), 0);

    BoardSizeLimits neverLoaded(current);
    // A third has no exact decimal form, so this pins the stored text to ten digits. The untouched
    // maximum of 26 is written too, replacing the 21.25 saved before.
    neverLoaded.m_minY = 1.0 / 3;
    neverLoaded.Save();
    EXPECT_EQ(Text("Min board size Y"), "0.3333333333");
    EXPECT_EQ(Text("Max board size X"), "26");
}

TEST_F(ImportSettingsTest, SettingsLoadedFromTheStore) {
    StoreNumber("Gerber units", 1);
    StoreNumber("Scan for data", 0);
    // Any number other than 0 should switch a flag on, not just 1.
    StoreNumber("Same units", 7);
    StoreText("Drill units", "1");  // not a number value: left out
    StoreLimits("1", "12", 0);
    CDlgImportDirInfo settings(current);
    // Unlike reading from a settings text, loading from the store also makes the limits current.
    settings.LoadFromRegistry();
    EXPECT_EQ(settings.m_gerberUnits, 1);
    EXPECT_EQ(settings.m_drillUnits, 0);
    EXPECT_FALSE(settings.m_scanForData);
    EXPECT_TRUE(settings.m_sameUnits);
    EXPECT_TRUE(settings.m_scanForNetlists);
    EXPECT_DOUBLE_EQ(current.maxX, 12);
    EXPECT_DOUBLE_EQ(current.minY, 1);
}

TEST_F(ImportSettingsTest, OkSavesEverySetting) {
    CDlgImportDirInfo settings(current);
    // Just above the upper bound of 1000. OnOK has to refuse before it writes anything, so neither
    // a size nor a units value may appear in the store.
    settings.m_dlgMaxX = 1001;
    EXPECT_FALSE(settings.OnOK());
    EXPECT_EQ(Text("Max board size X"), "(missing)");
    EXPECT_EQ(Number("Gerber units"), -99);

    settings.m_dlgMaxX = 30;
    settings.m_drillUnits = 1;
    settings.m_scanForApertures = false;
    // On success the window's copy goes into the settings, the current limits and the store in one
    // call. Settings that were not touched, such as the Gerber units, are saved as well.
    EXPECT_TRUE(settings.OnOK());
    EXPECT_EQ(Text("Max board size X"), "30");
    EXPECT_DOUBLE_EQ(current.maxX, 30);
    EXPECT_EQ(Number("Drill units"), 1);
    EXPECT_EQ(Number("Gerber units"), 0);
    EXPECT_EQ(Number("Scale given files"), 1);
    EXPECT_EQ(Number("Scan for apertures"), 0);
    EXPECT_EQ(Number("Same units"), 0);
}

TEST_F(ImportSettingsTest, ScanContextResultsAndReset) {
    IMPORT_SCAN_CONTEXT context(current);
    CFileInfo drill;
    drill.m_fileName = "drill.tap";
    drill.m_type = CAM_FILE::NcTapDrill;
    CFileInfo top;
    top.m_fileName = "top.gtl";
    top.m_type = CAM_FILE::BasicGerber;
    context.m_results = {drill, top};
    SeparatedList list;
    context.AppendResults(list);
    EXPECT_EQ(list.text, "drill.tap=NC-Excellon, top.gtl=GERBER");

    context.m_unitsSummary = MixedUnits;
    context.m_boardSizes.emplace_back(1.0, 2.0);
    context.m_unmatchedNames.push_back("readme.txt");
    // Starting a scan clears what the last one measured but keeps the list of identified files;
    // only Reset empties that list.
    context.BeginScan();
    EXPECT_EQ(context.m_unitsSummary, NoUnitsMeasured);
    EXPECT_TRUE(context.m_boardSizes.empty());
    EXPECT_EQ(context.m_results.size(), 2u);

    StoreLimits("4", "8", 0);
    StoreNumber("Scan for netlists", 0);
    // Reset also reads the settings again from the store and makes their limits current, so the
    // values must be stored before this call.
    context.Reset();
    EXPECT_TRUE(context.m_results.empty());
    EXPECT_TRUE(context.m_unmatchedNames.empty());
    EXPECT_FALSE(context.m_settings.m_scanForNetlists);
    EXPECT_DOUBLE_EQ(current.maxX, 8);
}

// ---- The window ----

TEST_F(ImportSettingsTest, WindowShowsTheStoredSettingsAndSavesOnOk) {
    StoreLimits("2", "20", 0);
    StoreNumber("Drill units", 1);
    CDlgImportDirInfo settings(current);
    settings.m_minX = 7;  // opening the window takes the stored settings

    std::string title;
    std::string message;
    QString shownMinX;
    bool drillMetric = false;
    int hintLinesCut = 0;
    // The handlers are used in the order the windows appear: first the settings window, then the
    // message box that its first OK brings up. They only record what they see, and the checks
    // follow once DoModal has returned.
    ScopedModalDrivers drivers({
        [&](QWidget& window) {
            title = window.windowTitle().toStdString();
            // The hint wraps to three lines, which the window's own size leaves no room for.
            const QLabel* hint = Child<QLabel>(window, "hintLabel");
            // The height the wrapped text needs at its present width, less the height it has. A
            // positive result means that part of the hint is cut off.
            hintLinesCut = hint->heightForWidth(hint->width()) - hint->height();
            shownMinX = Child<QLineEdit>(window, "minX")->text();
            drillMetric = Child<QRadioButton>(window, "drillMetric")->isChecked();
            Child<QLineEdit>(window, "maxY")->setText("12x");
            Press(window, QDialogButtonBox::Ok);  // refused: the window stays
            // The spaces around the number are accepted, whereas the trailing letter in "12x" was
            // not.
            Child<QLineEdit>(window, "maxY")->setText(" 25.5 ");
            Child<QRadioButton>(window, "boardMillimeters")->setChecked(true);
            Child<QCheckBox>(window, "sameUnits")->setChecked(true);
            Press(window, QDialogButtonBox::Ok);
        },
        [&](QWidget& box) {
            message = qobject_cast<QMessageBox*>(&box)->text().toStdString();
            // The box must be closed here, since the press of OK in the first handler is still
            // waiting for it.
            qobject_cast<QDialog*>(&box)->accept();
        },
    });
    EXPECT_EQ(settings.DoModal(), DialogOk);
    // The settings window and one message box: the second OK was accepted without another message.
    EXPECT_EQ(drivers.WindowsShown(), 2u);
    EXPECT_EQ(title, "Import Directory Information");
    EXPECT_LE(hintLinesCut, 0);
    EXPECT_EQ(shownMinX, "2");
    EXPECT_TRUE(drillMetric);
    EXPECT_EQ(message, "Please enter a number.");
    EXPECT_DOUBLE_EQ(settings.m_maxY, 25.5);
    EXPECT_EQ(settings.m_boardUnits, 1);
    EXPECT_TRUE(settings.m_sameUnits);
    EXPECT_EQ(Text("Max board size Y"), "25.5");
    EXPECT_EQ(Number("Board units"), 1);
    EXPECT_EQ(Number("Same units"), 1);
    // Choosing millimeters does not convert the numbers already entered. The typed 25.5 is now
    // taken as millimeters, a little over one inch.
    EXPECT_DOUBLE_EQ(current.maxY, 25.5 / 25.4);
}

TEST_F(ImportSettingsTest, WindowRefusesSizesOutOfRangeAndCancelKeepsTheStore) {
    StoreLimits("2", "20", 0);
    CDlgImportDirInfo settings(current);
    std::string message;
    ScopedModalDrivers drivers({
        [&](QWidget& window) {
            Child<QLineEdit>(window, "minX")->setText("-1");
            Press(window, QDialogButtonBox::Ok);
            // The refused OK left the window open, so it still has to be cancelled for DoModal to
            // return.
            Press(window, QDialogButtonBox::Cancel);
        },
        [&](QWidget& box) {
            message = qobject_cast<QMessageBox*>(&box)->text().toStdString();
            qobject_cast<QDialog*>(&box)->accept();
        },
    });
    EXPECT_EQ(settings.DoModal(), DialogCancel);
    EXPECT_EQ(message, "Please enter a number between 0 and 1000.");
    // The rejected -1 must not reach the settings, which keep the sizes loaded when the window
    // opened.
    ExpectLimits(settings, {2, 2, 20, 20}, "cancelled");
    EXPECT_EQ(Text("Min board size X"), "2");
    // This value was never stored beforehand, so finding it would show that the refused OK or the
    // cancel had saved something.
    EXPECT_EQ(Number("Gerber units"), -99);
}

}  // namespace
}  // namespace kestrovane::testing
