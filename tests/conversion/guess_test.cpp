#include "conversion/guess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/guess_signatures.h"
#include "conversion/source_table.h"
#include "conversion_fixture.h"
#include "conversion_harness.h"
#include "platform/gui.h"

namespace kestrovane::testing {

namespace {

using namespace source_ids;

std::filesystem::path ListsFolder() {
    return std::filesystem::path(__FILE__).parent_path() / "lists";
}

// A source's fixture is named after it: lower case, a dash for every run of other characters.
std::string Slug(std::string_view name) {
    std::string slug;
    for (const char ch : name) {
        if (std::isalnum(static_cast<unsigned char>(ch)) != 0) {
            slug += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        } else if (!slug.empty() && slug.back() != '-') {
            slug += '-';
        }
    }
    return slug;
}

// The source that a fixture's name stands for: its whole name, or the longest name followed by a
// dash and the name of one of the format's layouts. NoApertureSource when none.
ApertureSourceId SourceOfFixture(const std::string& stem) {
    ApertureSourceId best = NoApertureSource;
    std::size_t bestLength = 0;
    for (unsigned id = 0; id < ApertureSourceCount; ++id) {
        std::string slug = Slug(ApertureSourceNames[id]);
        if (id == ApSource30)
            slug = "ap-source-30";  // the display name is misspelled, the fixture is not
        const bool whole = stem == slug;
        const bool layout =
            stem.size() > slug.size() && stem.compare(0, slug.size(), slug) == 0 && stem[slug.size()] == '-';
        if ((whole || layout) && slug.size() > bestLength) {
            best = static_cast<ApertureSourceId>(id);
            bestLength = slug.size();
        }
    }
    return best;
}

std::set<std::string> FolderContents(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.insert(std::filesystem::relative(entry.path(), folder).generic_string());
    return names;
}

class GuessTest : public ConversionTest {
  protected:
    GuessTest() {
        // As the import calls it: quiet conversion, messages not silenced.
        app.VerboseMode = KSV_INTERACTIVE;
        SetQuietMode(c, true);
    }

    ApertureSourceId Guess(std::string_view list, std::string_view name = "list.apt") {
        return GuessApertureSourceOfFile(c, folder.Write(name, list).string());
    }
};

// Expectations that differ from the fixture's own name, with the reason.
const std::map<std::string, ApertureSourceId> kGuessedAsAnother = {
    // No signature names these two; their lists carry the headings of the format whose reader
    // reads them too.
    {"racal-redac", Cadstar},
    {"gerbtool", Orcad},
};

// Fixtures whose format the guess cannot tell.
const std::set<std::string> kNotGuessable = {
    // These formats have no signature, no structural test and no trial conversion.
    "ap-source-5",
    "metric-source",
    // Their headings are none of the format's signatures ("Ap Source 16": the framed
    // "NO. D# SHAPE TYPE SIZE"; GAP: "GAPFile" or " APERTURE LIST FOR PCGERBER"; Pads and Pcad: the
    // column headings with their own spacing), and no structural test takes them.
    "ap-source-16",
    "gap-custom",
    "pads-dual-units",
    "pads-tools",
    "pcad-english-metric",
    // Too short for the trial conversion that recognises the format: it must read more than five
    // apertures.
    "optrotech-columns",
    "zuken-drill",
};

TEST_F(GuessTest, EveryFixtureListIsGuessedAsItsSourceWithoutWritingOrShowingAnything) {
    // Unknown shapes are mapped to custom apertures, so that a guess that wrote would leave macro
    // files; and a window that opened would be counted.
    app.m_params = "Map=True, AllowDCodes4Thru9=True";
    ScopedModalDrivers noWindows({});
    int tried = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ListsFolder())) {
        if (entry.path().extension() != ".lst")
            continue;
        const std::string stem = entry.path().stem().string();
        if (kNotGuessable.count(stem) != 0)
            continue;
        const auto renamed = kGuessedAsAnother.find(stem);
        const ApertureSourceId expected =
            renamed != kGuessedAsAnother.end() ? renamed->second : SourceOfFixture(stem);
        ASSERT_NE(expected, NoApertureSource) << stem << ".lst names no source format";

        TempFolder own;
        const std::filesystem::path list =
            own.Write(entry.path().filename().string(), TempFolder::Read(entry.path()));
        const ApertureSourceId guessed = GuessApertureSourceOfFile(c, list.string());
        EXPECT_EQ(static_cast<int>(guessed), static_cast<int>(expected))
            << stem << ".lst was guessed as \"" << ApertureSourceName(guessed) << "\", not \""
            << ApertureSourceName(expected) << "\"";
        EXPECT_EQ(FolderContents(own.path()), std::set<std::string>{list.filename().string()}) << stem;
        EXPECT_FALSE(c.input.InputFile) << stem;
        ++tried;
    }
    EXPECT_GT(tried, 0);
    EXPECT_EQ(noWindows.WindowsShown(), 0U);
    EXPECT_EQ(ErrorFilesLeft(), 0);
    EXPECT_TRUE(IsQuietMode(c));
}

TEST_F(GuessTest, TheEarlierLineDecidesThenTheEarlierRow) {
    EXPECT_EQ(Guess("first line\nsecond line\nby Tango\nfourth line\nAPPLE\n"), Tango);
    EXPECT_EQ(Guess("first line\nAPPLE and Tango\n"), Apple);
    // The line that marks a netlist ends the guess, whatever follows.
    EXPECT_EQ(Guess("NET LIST REPORT\nPERKIN-ELMER\n"), NoApertureSource);
}

TEST_F(GuessTest, OnlyTheFirst110LinesAreSearchedForSignatures) {
    std::string lines;
    for (int i = 0; i < 109; ++i)
        lines += "--\n";
    EXPECT_EQ(Guess(lines + "PERKIN-ELMER\n"), PerkinElmer);
    EXPECT_NE(Guess(lines + "--\nPERKIN-ELMER\n"), PerkinElmer);
}

TEST_F(GuessTest, SignaturesWithBytesFrom0x80UpMatchThoseBytes) {
    // The German column heading of Pads, with its umlaut in two code pages.
    EXPECT_EQ(Guess("Pad list\nPosition  Breite  H\xF6he   Form\n"), Pads);
    EXPECT_EQ(Guess("Pad list\nPosition  Breite  H\x94he   Form\n"), Pads);
    // A heading of "Ap Source 16", framed by double and single vertical lines.
    std::string heading = "?NO. ?D# ?SHAPE ? TYPE  ? SIZE  ?NO. ?D# ?SHAPE ?  TYPE   ? SIZE ?\n";
    std::replace(heading.begin(), heading.end(), '?', '\xB3');
    heading[0] = heading[32] = heading[65] = '\xBA';
    EXPECT_EQ(Guess(heading), ApSource16);
    // Without the byte the line is another; the other signatures see the line without such bytes.
    EXPECT_NE(Guess("Pad list\nPosition  Breite  Hhe   Form\n"), Pads);
    EXPECT_EQ(Guess("PERKIN\xC4-ELMER\n"), PerkinElmer);
}

TEST_F(GuessTest, StructuralTests) {
    struct Case {
        const char* list;
        ApertureSourceId expected;
    };
    const Case cases[] = {
        // Two lines that nothing recognises: no third line remains to break the Intergraph rule;
        // one line is too short for it.
        {"first line\nsecond line\n", Intergraph},
        {"first line\n", NoApertureSource},
        {"first line\nsecond line\n! comment\nD-Code 10\n", Intergraph},
        // A failing last line is a failing line, with or without its line end.
        {"first line\nsecond line\nthird line", NoApertureSource},
        // The first line counts the rows of a GAP list.
        {"3\n10 0.05 0.05\n11 0.06 0.04\n12 0.07 0.07\n", GAP},
        {"4\n10 0.05 0.05\n11 0.06 0.04\n12 0.07 0.07\n", NoApertureSource},
        // Indented tables, with and without the heading of "Ap Source 19".
        {"            D10   R  0.05\n\n            D11   S  0.06\n", TS},
        {"            DCODE SHAPE SIZE\n            D10   ROUND  50\n            D11   SQUARE 60\n",
         ApSource19},
        {"AP D10,CI,FLASH,0.05,0.05\nAP D11,SQ,FLASH,0.06,0.06\nAP D12,CI,FLASH,0.07,0.07\n", ApSource20},
        {"one\ntwo\nWHEEL 1\nthree\n", Cadence},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(static_cast<int>(Guess(test.list)), static_cast<int>(test.expected)) << test.list;
    }
}

TEST_F(GuessTest, AFileThatCannotBeOpenedIsNoList) {
    EXPECT_EQ(GuessApertureSourceOfFile(c, (folder.path() / "missing.apt").string()), NoApertureSource);
    ApertureSourceId id = Cadence;
    EXPECT_FALSE(GuessAndValidateApertureSource(c, (folder.path() / "missing.apt").string(), id));
    EXPECT_EQ(id, Cadence);
}

TEST_F(GuessTest, QuietModeIsTheCallersAgainAfterAGuess) {
    SetQuietMode(c, false);
    const std::string list = folder.Write("list.apt", "PERKIN-ELMER\n").string();
    EXPECT_EQ(GuessApertureSourceOfFile(c, list), PerkinElmer);
    EXPECT_FALSE(IsQuietMode(c));
    SetQuietMode(c, true);
    EXPECT_EQ(GuessApertureSourceQuietly(c, list), PerkinElmer);
    EXPECT_FALSE(IsQuietMode(c));
}

// What the trial headers of a guess leave behind: the units and the number format.
struct HeaderState {
    std::uint8_t unitsIndex;
    double unitsScale;
    std::uint8_t flags;
    std::uint32_t integerDigits;
    std::uint32_t decimalDigits;
    bool operator==(const HeaderState&) const = default;
};

// Some header steps of the trial conversions read the whole file. They find their line behind
// thousands of others as on the second line: across the blocks in which the file is read, with
// NUL and high bytes inside the words that they look for (the line input drops both).
TEST_F(GuessTest, HeadersThatReadTheWholeFileFindTheirLinesFarDown) {
    // The line input reads this line as " Units : MM".
    static constexpr char splitWord[] = " Un\0it\xE4s : MM";
    const std::string_view headerLines[] = {
        " Units : MM",  // Optrotech
        std::string_view(splitWord, sizeof splitWord - 1),
        " Number Format : 3.5",
        "Unit:1/1000mm",                                      // "Ap Source 12"
        ";Format: RS-274X,3.5,MM,INCREMENTAL,NONE,TRAILING",  // "Ap Source 43"
        " Mm / inch : mm",                                    // Zuken
        " Coordinate format : X###V#####Y",
    };
    std::string filler;
    while (filler.size() < 200000)
        filler += "pin 80.563 309 value\n";
    // Each guess in a conversion of its own, as the first of the module.
    const auto guessedState = [&](const std::string& list) {
        Conversion fresh(app);
        SetQuietMode(fresh, true);
        EXPECT_EQ(GuessApertureSourceOfFile(fresh, folder.Write("list.apt", list).string()),
                  NoApertureSource);
        const GerberFormat& format = fresh.out.CurrentGerberFormat;
        return HeaderState{fresh.units.UnitsIndex, fresh.units.UnitsScale, format.flags, format.integerDigits,
                           format.decimalDigits};
    };
    const HeaderState without = guessedState("pin 1 2\n" + filler);
    for (const std::string_view header : headerLines) {
        SCOPED_TRACE(std::string(header));
        const std::string line = std::string(header) + "\n";
        const HeaderState early = guessedState("pin 1 2\n" + line + filler);
        EXPECT_NE(early, without);
        EXPECT_EQ(guessedState("pin 1 2\n" + filler + line), early);
        // The line begins a few bytes before the end of the first block of 65536 bytes.
        std::string straddling = "pin 1 2\n" + filler.substr(0, 65530);
        straddling.back() = '\n';
        EXPECT_EQ(guessedState(straddling + line + filler), early);
    }
}

// Some readers read the whole file in a first pass of their own. A trial finds what they look for
// there behind thousands of other lines as near the top: the definitions of "Ap Source 39" and,
// in its second pass, its rows, the rows that "Ap Source 23" looks for before it reads them again,
// the rows of Optrotech.
TEST_F(GuessTest, ReadersThatReadTheWholeFileFindTheirLinesFarDown) {
    std::string filler;
    while (filler.size() < 200000)
        filler += "pin 80.563 309 value\n";
    struct FarCase {
        const char* name;
        std::string head;  // the top of the list
        std::string far;   // what stands near the top or far down
        ApertureSourceId expected;
    };
    const FarCase cases[] = {
        {"thermals defined far from their rows",
         "APERTURE TABLE BOARD1\n6 TR12 ( ) 0 D15\n7 TR12 ( ) 0 D16\n8 TR12 ( ) 0 D17\n",
         "TR12  =  0.05x0.08x0.01/45\n", ApSource39},
        {"rows without definitions",
         "APERTURE TABLE BOARD1\n1 CIRC 0.05 0 D10\n2 SQUA 0.06 0 D11\n5 LINE 0.01 0 D14\n", "", ApSource39},
        {"rows far from the title of their table", "APERTURE TABLE BOARD1\n",
         "1 CIRC 0.05 0 D10\n2 RECT 0.06 x 0.03 90 D12\n3 TR12 ( ) 0 D14\nTR12 =0.05x0.08x0.01/45\n",
         ApSource39},
        {"rows far from the title", "APERTURE FILE LISTING BOARD\n",
         "1   D10 ROUND   FLASH 0.050\n2   D11 ROUND   FLASH 0.060\n3   D12 ROUND   FLASH 0.070\n",
         ApSource23},
        {"Optrotech rows", "pin 1 2\n",
         "<<E.D_Code_10 : R050\n<<E.D_Code_11 : R060\n<<E.D_Code_12 : R070\n<<E.D_Code_13 : R080\n"
         "<<E.D_Code_14 : R090\n<<E.D_Code_15 : R100\n",
         Optrotech},
    };
    for (const FarCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(static_cast<int>(Guess(test.head + test.far + filler)), static_cast<int>(test.expected));
        EXPECT_EQ(static_cast<int>(Guess(test.head + filler + test.far)), static_cast<int>(test.expected));
        EXPECT_EQ(static_cast<int>(Guess(test.head + filler + test.far + filler)),
                  static_cast<int>(test.expected));
        // Behind empty lines and NULs, the first line that a reader is called with.
        const std::string empty = "\n\r\n" + std::string(100, '\0') + "\n";
        EXPECT_EQ(static_cast<int>(Guess(empty + test.head + filler + test.far)),
                  static_cast<int>(test.expected));
    }
}

// "Ap Source 7": its heading is a signature, and its reader takes "D10 ROUND 0.050". The rows,
// then dashes up to `bytes` bytes.
std::string ApSource7List(std::string_view rows, std::size_t bytes) {
    std::string list = "Dcode    Shape     Width/O.D. Height/I.D.     OTHER\n";
    list += rows;
    while (list.size() + 40 < bytes)
        list += "--------------------------------------\n";
    if (list.size() + 1 < bytes)
        list.append(bytes - list.size() - 1, '-').append("\n");
    return list;
}

TEST_F(GuessTest, TheAutomaticImportRejectsDoubtfulGuesses) {
    const std::string_view two = "D10 ROUND 0.050\nD11 SQUARE 0.060\n";
    ApertureSourceId id = NoApertureSource;
    // Two apertures are enough only in a small file without unknown shapes.
    EXPECT_TRUE(
        GuessAndValidateApertureSource(c, folder.Write("small.apt", ApSource7List(two, 400)).string(), id));
    EXPECT_EQ(id, ApSource7);
    id = NoApertureSource;
    EXPECT_FALSE(
        GuessAndValidateApertureSource(c, folder.Write("large.apt", ApSource7List(two, 600)).string(), id));
    EXPECT_FALSE(GuessAndValidateApertureSource(
        c, folder.Write("odd.apt", ApSource7List("D10 ROUND 0.050\nD11 BLOB 0.060\n", 400)).string(), id));
    EXPECT_FALSE(
        GuessAndValidateApertureSource(c, folder.Write("none.apt", ApSource7List("", 0)).string(), id));
    EXPECT_EQ(id, NoApertureSource);
    // Three are enough in any file.
    EXPECT_TRUE(GuessAndValidateApertureSource(
        c,
        folder.Write("three.apt", ApSource7List("D10 ROUND 0.050\nD11 SQUARE 0.060\nD12 ROUND 0.070\n", 2000))
            .string(),
        id));
    EXPECT_EQ(id, ApSource7);
    EXPECT_FALSE(c.input.InputFile);
}

}  // namespace

}  // namespace kestrovane::testing
