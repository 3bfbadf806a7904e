/*
 * Names the source format of an aperture list from a single line, by running that line down a
 * table of signatures. Small constexpr builders turn each row into a Signature,
 * MatchHeaderSignature walks the rows in order, and Matches makes the comparison that the row's
 * kind asks for, leaving irregular formats to predicate functions. Two forms of the line travel
 * together: the input line, from which the caller has dropped the bytes from 0x80 up, and the line
 * as read, for signatures that hold such bytes. Nothing is kept between calls.
 */
#include "conversion/guess_signatures.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "conversion/header.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

using namespace source_ids;

// Selects the case in Matches that compares a row with the line. A new kind needs a case there:
// without one it would reach the final return and its rows would never match.
enum class Kind : std::uint8_t {
    BeginsWith,           // the first `length` characters are the text's (strncmp)
    Is,                   // the whole line, its line end included
    ContainsAll,          // every text, anywhere (strstr)
    ContainsInOrder,      // each text behind the end of the previous one's match
    ContainsOverlapping,  // each text from one character behind the start of the previous one's match
    CharsInOrder,         // each character of the text behind the previous one found
    BeginsAndContains,    // begins with the first text and contains the others anywhere
    BeginsNotWith,        // begins with the first text but not with the second
    WordsInOrder,         // ContainsWordsInOrder: each word ignoring case, behind the previous one
    RawBeginsWith,        // BeginsWith on the line as read, bytes from 0x80 up included
    Predicate,            // a test of its own
};

// Up to seven texts; unused ones are null.
using Texts = std::array<const char*, 7>;
using LineTest = bool (*)(const Conversion& c);

// The builders below fill this by position, so a change in the order of the fields must be carried
// into each of them. The kind decides which fields count; the others hold zero or null and are not
// read.
struct Signature {
    // Filled from the front. The kinds that compare a beginning, a whole line or single characters
    // use the first text without a null test, and BeginsNotWith uses the second in the same way.
    Texts texts;
    std::size_t length;  // BeginsWith and RawBeginsWith: the characters compared
    LineTest test;       // Predicate
    Kind kind;
    // May be NoApertureSource, as for "NET LIST REPORT". Such a row still counts as a match, so
    // the guess ends there with that answer and the structure tests and trial conversions are not
    // run.
    ApertureSourceId source;
};

// Carries a text with the number of its characters that count, so that Begins can take either a
// whole text or a shortened one.
struct Prefix {
    std::size_t length;
    const char* text;
};

// The table and the static_asserts need lengths in constant expressions, where char_traits works
// and std::strlen is not guaranteed to.
constexpr std::size_t Length(const char* text) {
    return std::char_traits<char>::length(text);
}

// "begins with the first n characters of" a text.
constexpr Prefix First(std::size_t n, const char* text) {
    // The count may be smaller than the text: First(6, "INPUT-UNITS") compares "INPUT-" alone, so
    // a line that goes on differently behind the hyphen matches as well.
    return {n, text};
}

constexpr Signature Begins(Prefix prefix, ApertureSourceId source) {
    return {{prefix.text}, prefix.length, nullptr, Kind::BeginsWith, source};
}
// The closing NUL is not counted, so the line may go on behind the text with more columns or its
// line end.
constexpr Signature Begins(const char* text, ApertureSourceId source) {
    return Begins(First(Length(text), text), source);
}
// The text must bring its own line end, as "{\n" does. A line "{Station ..." therefore fails here
// and stays free for the row that looks for it.
constexpr Signature Is(const char* text, ApertureSourceId source) {
    return {{text}, 0, nullptr, Kind::Is, source};
}
constexpr Signature Has(const char* text, ApertureSourceId source) {
    return {{text}, 0, nullptr, Kind::ContainsAll, source};
}
// Order and position are free, and the texts may even share characters. Short texts such as "ST",
// "#", "-" and "=" match easily, and a row of them takes such lines away from the rows behind it.
constexpr Signature HasAll(Texts texts, ApertureSourceId source) {
    return {texts, 0, nullptr, Kind::ContainsAll, source};
}
// With "PAD", "VECTOR", "SPECIAL" the line "VECTOR PAD SPECIAL" fails, because no "VECTOR" stands
// behind "PAD".
constexpr Signature HasInOrder(Texts texts, ApertureSourceId source) {
    return {texts, 0, nullptr, Kind::ContainsInOrder, source};
}
// Equal texts each need an occurrence of their own, since a search starts past the start of the
// previous match: four times "DCODE  SIZE" asks for four such headings on one line.
constexpr Signature HasOverlapping(Texts texts, ApertureSourceId source) {
    return {texts, 0, nullptr, Kind::ContainsOverlapping, source};
}
// Other characters may stand between those sought. The text "\"\",\"\"" is found in the line
// "10","C" with its quotes, because two quotes, a comma and two quotes follow one another there.
constexpr Signature HasCharsInOrder(const char* characters, ApertureSourceId source) {
    return {{characters}, 0, nullptr, Kind::CharsInOrder, source};
}
// The first text is tied to the start of the line; the rest are sought over the whole line in no
// set order. {"D", "MULTI"} accepts "D10 MULTI".
constexpr Signature BeginsAndHas(Texts texts, ApertureSourceId source) {
    return {texts, 0, nullptr, Kind::BeginsAndContains, source};
}
// Meant for two headings of which one is the beginning of the other: the short one alone would
// also accept the long one, so the long one is ruled out by name.
constexpr Signature BeginsNot(const char* text, const char* notText, ApertureSourceId source) {
    return {{text, notText}, 0, nullptr, Kind::BeginsNotWith, source};
}
constexpr Signature Words(Texts words, ApertureSourceId source) {
    return {words, 0, nullptr, Kind::WordsInOrder, source};
}
// A byte from 0x80 up in the text stands for any byte from 0x80 up: the box-drawing characters and
// umlauts of lists written on DOS differ from one code page, and one program, to the next.
constexpr Signature RawBegins(const char* text, ApertureSourceId source) {
    // The length is in bytes, and one high byte of the text covers one byte of the line. An umlaut
    // stored as two bytes does not fit "H\366he": the second byte meets the 'h' and fails.
    return {{text}, Length(text), nullptr, Kind::RawBeginsWith, source};
}
// The texts stay null, which is harmless because Matches goes straight to the test for this kind.
constexpr Signature Test(LineTest test, ApertureSourceId source) {
    return {{}, 0, test, Kind::Predicate, source};
}

// For the predicates and for the kinds that store no length in their row.
bool BeginsWith(const char* line, const char* text) {
    return std::strncmp(line, text, std::strlen(text)) == 0;
}

// The first line of an environment file: "[<" and one digit.
bool IsEnvironmentFileHeader(const Conversion& c) {
    const char* line = c.input.InputLine;
    return c.input.InputLineNumber == 1 && line[0] == '[' && line[1] == '<' && line[2] >= '0' &&
           line[2] <= '9' && line[3] == '\n';
}

// The column heading "  DCode   Width    Height   Shape   BlockName   Count".
bool IsPadsBlockHeading(const Conversion& c) {
    char first[81] = {};
    char second[81] = {};
    // The width 80 leaves room for the closing NUL in the 81-byte buffers. Both words are compared
    // by their beginning, so characters that follow "BlockName" or "Count" directly do no harm.
    return Scan(c.input.InputLine, "  DCode   Width    Height   Shape %80s %80s", first, second) == 2 &&
           BeginsWith(first, "BlockName") && BeginsWith(second, "Count");
}

// "APERTURE", a blank, a D code, and "width", "is" and '=' further on.
bool IsApSource8Definition(const Conversion& c) {
    const char* line = c.input.InputLine;
    // "APERTURE" fills indexes 0 to 7. The test of index 8 against NUL must come before the read
    // of index 9, which would lie behind the end of a line that holds just that word.
    return BeginsWith(line, "APERTURE") && line[8] != '\0' && line[9] == 'D' &&
           std::strstr(line, "width") != nullptr && std::strstr(line, "is") != nullptr &&
           std::strchr(line, '=') != nullptr;
}

// A short definition such as "10=C,0.050".
bool IsShortAssignmentWithComma(const Conversion& c) {
    const char* line = c.input.InputLine;
    // The limit counts the line end too: "10=C,0.050\n" has 11 characters and passes, and 14 is
    // the longest accepted. Without the limit, long rows with '=', ',' and '.' would be claimed as
    // well.
    return std::strchr(line, ',') != nullptr && std::strchr(line, '.') != nullptr &&
           std::strchr(line, '=') != nullptr && std::strlen(line) < 15;
}

// "APERTURE(" with ")=" and a ',' behind it.
bool IsApSource47Definition(const Conversion& c) {
    const char* line = c.input.InputLine;
    if (!BeginsWith(line, "APERTURE("))
        return false;
    // In "APERTURE(10)=C,0.05" the search for the comma starts at the 'C', two characters on, so a
    // comma inside the brackets does not count.
    const char* assignment = std::strstr(line, ")=");
    return assignment != nullptr && std::strchr(assignment + 2, ',') != nullptr;
}

// A short definition without a comma, such as "3=ci0.05".
bool IsShortAssignmentWithoutComma(const Conversion& c) {
    // The opposite comma test keeps this apart from IsShortAssignmentWithComma: no line can
    // satisfy both, so the order of those two rows does not matter.
    const char* line = c.input.InputLine;
    return std::strchr(line, ',') == nullptr && std::strchr(line, '.') != nullptr &&
           std::strchr(line, '=') != nullptr && std::strlen(line) < 15;
}

// A circle such as "D10 1 cir0.050".
bool IsSunCircle(const Conversion& c) {
    unsigned dcode = 0;
    unsigned number = 0;
    double size = 0;
    // The scanned values are not used; the count of three shows that "cir" and a number behind it
    // were there. "D10 1 cir0.050" gives 10, 1 and 0.05.
    return Scan(c.input.InputLine, "D%u %u cir%lf", dcode, number, size) == 3;
}

// The column heading of exactly three words: "Aperture Size Usage".
bool IsApSource6Heading(const Conversion& c) {
    char first[81] = {};
    char second[81] = {};
    char third[81] = {};
    // Comparing words instead of the whole text makes the number of blanks between the columns
    // irrelevant. Upper and lower case must agree.
    return Scan(c.input.InputLine, "%80s %80s %80s", first, second, third) == 3 &&
           std::strcmp(first, "Aperture") == 0 && std::strcmp(second, "Size") == 0 &&
           std::strcmp(third, "Usage") == 0;
}

// A comment such as ";LEADER: 12".
bool IsTapLeader(const Conversion& c) {
    unsigned leader = 0;
    // The number is required: ";LEADER: none" yields no conversion and is no match.
    return Scan(c.input.InputLine, ";LEADER: %u", leader) == 1;
}

// 61 commas with a blank between each two.
constexpr auto kSixtyOneCommas = [] {
    // 61 commas, 60 blanks and the closing NUL make 122. The braces set the array to zero and the
    // loop stops at index 120, so index 121 stays the NUL that strstr relies on.
    std::array<char, 122> text{};
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        text[i] = i % 2 == 0 ? ',' : ' ';
    return text;
}();
// Length stops at the first NUL, so 121 proves that the text is unbroken and properly ended.
static_assert(Length(kSixtyOneCommas.data()) == 121);

// "Position  Breite  Hoehe   Form" with the o-umlaut as one byte: the German column heading of Pads.
constexpr const char* kPadsGermanHeading = "Position  Breite  H\366he   Form";

// The column heading of "Ap Source 16" between its frame characters (the double vertical line):
// |NO. |D# |SHAPE | TYPE  | SIZE  |NO. |D# |SHAPE |  TYPE   | SIZE |
constexpr const char* kApSource16Heading =
    "\272NO. \272D# \272SHAPE \272 TYPE  \272 SIZE  \272NO. \272D# \272SHAPE \272  TYPE   \272 SIZE \272";
// Each octal escape counts as one character and ends after three digits. A hexadecimal escape
// would swallow the 'D' of "D#" as a further digit.
static_assert(Length(kApSource16Heading) == 66);

// In this order: when a line holds two signatures, the earlier row decides.
constexpr Signature kSignatures[] = {
    Begins(First(6, "INPUT-UNITS"), Cadence),
    Begins("PERKIN-ELMER", PerkinElmer),
    Has("IOMEGA", Iomega),
    Begins("G4APT", CBDS),
    Has("APPLE", Apple),
    Has("EZBOARD", EZBoard),
    Begins("DayStar", Daystar),
    Begins("Alpha-C", AlphaC),
    Begins("APTUNITS", ORV501),
    Begins("    GERBER VIEWER TEXT REPORT", ORV501),
    Begins("HYPER EDIT", HyperEdit),
    Begins("(APERTURE-TAB", Telesis),
    Begins("H P G E R B  -  Gerber Protokoll", HPGerb),
    Begins("asp Gerber-specific aperture listing for", Hadco),
    Has("HP EGS", HPEGS),
    Begins("aperture number  count     type      shape       width       height", HPEGS),
    Has("HONEYWELL INC", Honeywell),
    Test(IsDrillReportHeaderLine, DAZIX),
    BeginsAndHas({"<<<<<<<<", ">>>>>>>>>>>>>>>>"}, ApSource17),
    Begins("!  !  @  !  !", Theda),
    Begins("  INDEX   USAGE       SHAPE       SIZE1      SIZE2   NC", Theda),
    Begins(".LINE.=", ApSource10),
    Begins(".FLASH.=", ApSource10),
    Has("Master Report", ReportFile),
    Has("NET LIST REPORT", NoApertureSource),
    Has("Pos Drl Trns R90 Code   Type      Dimensions", GCCAM),
    Has("Pos Bhr Trns R90 D-Code Form      Abmessungen", GCCAM),
    Has("Pos Drl R90 Code   Type      Dimensions", GCCAM),
    Test(IsEnvironmentFileHeader, OrvendaEnvironment),
    Has("MEGATEK", Megatek),
    Begins(First(35, "Station\tDcode\tExcellon aperture name"), Cadnetix),
    Begins("  POS  D CODE  SHAPE     X       Y", Cadnetix),
    Begins(First(31, "STATION   CODE\t SHAPE\t\tSIZE\t   FUNCTION"), Cadnetix),
    Begins("STATION   CODE   SHAPE          SIZE       FUNCTION", Cadnetix),
    Words({"POSITION", "SHAPE", "USAGE", "SIZE"}, Cadstar),
    Words({"POSITION", "SIZE", "SHAPE", "USAGE", "ORIENT", "LENGTH", "COUNT"}, Cadstar),
    Words({"POSITION", "USAGE", "SHAPE", "X", "Y"}, Cadstar),
    Words({"DCODE", "SHAPE", "USAGE", "SIZE", "ORIENT", "LENGTH", "COMMENT"}, Cadstar),
    Begins("******************************** APERTURE LIST *********************************", HNS),
    Begins("Station  D code  Type     Size/Name", IGI),
    Begins("Stn  Dcode  Type           Use  Wid/OD  Hgt/ID  Misc.", IGI),
    HasAll({"ST", "#", "-", "="}, IGI),
    HasAll({"Height(Y)", "Width(X)"}, Mentor),
    HasAll({"Size(Y)", "Size(X)"}, Mentor),
    Begins("$$define_aperture", Mentor),
    Begins("Ap:", ApSource2),
    Begins(" Pos  Dcode  Shape   Type   Size in ", ApSource3),
    Has("Cam-bridge", CAMBridge),
    Begins("param #", Optrotech),
    Has("Design Output Job Report", Optrotech),
    Has(kSixtyOneCommas.data(), Optrotech),
    HasInOrder({"PAD", "VECTOR", "SPECIAL"}, Optrotech),
    Begins("<<E.D_Code_", Optrotech),
    Begins("COMPAQ", Compaq),
    Begins("D#   STATION               SIZE            SHAPE      FLASH/LINE", Compaq),
    Begins("PARMFILE", Consultech),
    Begins("# Format, Version", Orcad),
    Begins("# Format Gerber, Precision", Orcad),
    Begins("   Ver    Hor Type Tool", Orcad),
    Begins("(App (D", Orcad),
    Begins("Position  Width  Height  Shape", Pads),
    Begins("Position  Width  Hgt/ID  Shape", Pads),
    Begins("Position  Width         Hgt/ID  Shape", Pads),
    Begins("Tool   Size   Feed   Speed   Qty", Pads),
    Begins("Tool   Size   Pltd   Feed   Speed   Qty", Pads),
    RawBegins(kPadsGermanHeading, Pads),
    Test(IsPadsBlockHeading, Pads),
    Begins("define", PlanMaster),
    Begins("#$#\tP-CAD Gerber Aperture", Pcad),
    Begins("#\tNUMBER\t\tDIAMETER\tSHAPE\tTYPE", Pcad),
    Begins(First(47, "#       NUMBER          DIAMETER        SHAPE   TYPE"), Pcad),
    Begins("#\tNUMBER\t\tDIAMETER\tSHAPE\t\tTYPE", Pcad),
    Begins("\t  #   size    shape    type           #   size    shape    type", Pcad),
    Begins("          #   size    shape    type           #   size    shape    type", Pcad),
    Begins("V004", Pcad),
    Begins("!     Type                 Width          Length     Rotate   Offset      ", Pcad),
    Begins("      #    D    SIZE    SHAPE     TYPE        #   D    SIZE    SHAPE     TYPE", Pcad),
    Begins("P-CAD Aperture Definitions and Assignments", Pcad),
    Is("{\n", DAZIX),
    Begins("{Station  Type       Name/Width", DAZIX),
    Begins("Station  Type       Name/Width          Rotation  Flash/Draw", DAZIX),
    Begins("D-CODE   TYPE      Name/Width           Flash/Draw         Station(REF)", DAZIX),
    Test(IsApSource8Definition, ApSource8),
    Begins("APERTURE             D-CODE:              D-CODE", EEDesigner),
    Has("DCODE LINES    DCODE ROUND    DCODE SQUARE", EEDesigner),
    Has("LINE\tROUND\tSQUARE", EEDesigner),
    Test(IsShortAssignmentWithComma, Interactive),
    Test(IsApSource47Definition, ApSource47),
    Test(IsShortAssignmentWithoutComma, ApSource1),
    Has("Photoplotter Info File:", Eagle),
    Has("EAGLE", Eagle),
    BeginsAndHas({"dcode", "mirror"}, Valor),
    BeginsAndHas({"D", "MULTI"}, Protel),
    Has("PROTEL", Protel),
    HasOverlapping({"Code", "Shape", "X", "Y", "Hole", "Type", "Comment"}, Tango),
    Begins("CODE    SHAPE     X     Y     TYPE    COMMENT", Tango),
    Begins(";   Code    Shape     X    Y    Hole   Use    Comment", Tango),
    HasCharsInOrder("\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"", Tango),
    Has("Tango", Tango),
    Has("ACCEL P-CAD PCB,", Tango),
    Begins(First(41, "ACCEL Aperture Definitions and Assignments"), Tango),
    Begins("| Turret | D code | Aperture | Aperture |", Zuken),
    BeginsNot("|   tool   |   hole   |   hole   |",
              "|   tool   |   hole   |   hole   |  hole    |  test    |  check   | movement |", Zuken),
    Begins("D-Code,Type,Size,Inner size", Zuken),
    Begins("D-CODE,MODE,SHAPE,X,CUT OUT", Zuken),
    Begins("Dcode   Aperture        Aperture        Use", Zuken),
    Begins("Symbol  Size  Aux   Shape          Start  Angle  Mirror Usage      Count", Zuken),
    Begins("Number   Size   Auxilliary  Shape            Start  Angle  Mirror  Usage         Comment", Zuken),
    Has("GAPFile", GAP),
    Begins(" APERTURE LIST FOR PCGERBER", GAP),
    Begins("Dcode    Shape     Width/O.D. Height/I.D.     OTHER", ApSource7),
    Test(IsSunCircle, Sun),
    Test(IsApSource6Heading, ApSource6),
    Begins("#  Apt  X dimen  Y dimen  Corner Shape     Use", Hiwire),
    Begins("        POS  DCODE      DIAMETER        SHAPE           TYPE", ApSource9),
    Has("ASSOCIATED DESIGNERS", AssociatedDesigners),
    Has("SELECT  LOC  APPERTURES", ApSource11),
    Begins("  PRINTING OF PARAMETERS AND APERTURES FOR GERBER FILE:", ApSource13),
    RawBegins(kApSource16Heading, ApSource16),
    Begins(",X,Y,CO,SHAPE", ApSource18),
    Has("MDA OEH", MDAOEH),
    Begins(" *                          STANDARD APERTURE SETUP                        *", ApSource24),
    Begins("DIMENSIONS IN", ApSource25),
    BeginsAndHas({"STATIONNUMBER", "LINEWIDTH", "FLASHNUMBER", ";"}, Par),
    Begins("AP# DCODE  DESCRIPTION", ApSource27),
    Begins("D-CODE    TYPE          X         Y", ApSource28),
    Begins("DCode   Ap      Symbol", ApSource29),
    Begins("List  Dcode   Shape     Width x Height  Tool  Flashes  Draws", ApSource30),
    Begins("    TYPE          SIZE/FLASHNAME        ROTATION    STATION", ApSource31),
    Begins(" DCODE   SIZE        SHAPE", ApSource34),
    Begins("    No   D CODE SHAPE        DIMENSION  REMARKS", ApSource35),
    Begins("Type    Dcode      X        Y     Center    Sl_D   Sl_A", ApSource36),
    HasOverlapping({"DCODE  SIZE", "DCODE  SIZE", "DCODE  SIZE", "DCODE  SIZE"}, ApSource37),
    Begins("     D-CODE         SIZE         DESCRIPTION", ApSource38),
    Begins("NO. D#  SHAPE   TYPE  SIZE", ApSource23),
    Begins("Aper D-Code   Type          Size        Flashes    Draws", ApSource40),
    Begins(" D#  Description", Excellon),
    Begins("         CODE          TYPE          STYLE          SIZE", ApSource42),
    Begins("Generated by ULTI-board penplot & photoplot file generator", Ulti),
    HasInOrder({"D-code", "used for"}, Ulti),
    Begins("(C) Ivex Design International", Ivex),
    Begins("  # D-Code   Name         Shape            Parameters", ApSource46),
    Begins("  # D-Code   Name     Shape      Parameters", ApSource46),
    Begins("Aper  Dcode  Type    Size-X Size-Y      Aper  Dcode  Type    Size-X Size-Y", ApSource33),
    Test(IsTapLeader, TAP),
    Begins("APERTURE  D-CODE       WIDTH    SHAPE    REMARKS", CAD3D),
    Begins("Posn    D-code  Aperture                Type   Notes", ApSource49),
    Begins("Round        :X      Y  ap#                Total", ApSource50),
    Begins(";APERTURE WHEEL", ApSource51),
    Begins(First(51, " Drill No.  Tool No.      Size     Count   File Name"), CadstarNCDrill),
    Begins("   TOOL NO      SIZE  NO HOLES     SPEED      FEED     DEPTH", ApSource52),
    Begins("; <draft code> <shape> <xsize> <ysize> <hole size> <use>", TraxMaker),
    Begins("LABCENTER ARES III TOOL INFORMATION FILE", Proteus),
};

// Must be changed together with the table, so that a row lost or doubled in an edit stops the
// build.
static_assert(std::size(kSignatures) == 153);

bool RawLineBeginsWith(const char* raw, const char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        // Plain char may be signed, in which case bytes from 0x80 up would be negative and the
        // range test would fail.
        const auto want = static_cast<unsigned char>(text[i]);
        const auto got = static_cast<unsigned char>(raw[i]);
        // A wanted 0xF6 accepts 0x94 but not 'o' (0x6F); a wanted plain character must be equal.
        // The NUL of a short line fails both branches, so the loop does not run past the end of
        // the line.
        if (want >= 0x80 ? got < 0x80 : got != want)
            return false;
    }
    return true;
}

// `raw` serves RawBeginsWith alone. The predicates get the whole Conversion, because some need
// more than the text, such as the line number.
bool Matches(const Signature& s, const Conversion& c, const char* raw) {
    const char* line = c.input.InputLine;
    const Texts& t = s.texts;
    switch (s.kind) {
        case Kind::BeginsWith:
            // strncmp stops at the line's NUL, so a line shorter than the prefix simply fails.
            return std::strncmp(line, t[0], s.length) == 0;
        case Kind::Is:
            return std::strcmp(line, t[0]) == 0;
        case Kind::ContainsAll:
            for (const char* text : t) {
                // Null slots are skipped, so a row with one text and a row with several share this
                // loop.
                if (text != nullptr && std::strstr(line, text) == nullptr)
                    return false;
            }
            return true;
        case Kind::ContainsInOrder:
        case Kind::ContainsOverlapping: {
            const char* from = line;
            for (const char* text : t) {
                if (text == nullptr)
                    break;
                const char* found = std::strstr(from, text);
                if (found == nullptr)
                    return false;
                // Texts "X Y" and "Y Z" on the line "X Y Z" show the difference: one character
                // behind the first start, "Y Z" is still ahead and is found; behind the end of "X
                // Y" it is not.
                from = s.kind == Kind::ContainsInOrder ? found + std::strlen(text) : found + 1;
            }
            return true;
        }
        case Kind::CharsInOrder: {
            const char* from = line;
            for (const char* p = t[0]; *p != '\0'; ++p) {
                const char* found = std::strchr(from, *p);
                if (found == nullptr)
                    return false;
                // Stepping past the match makes a repeated character need a second occurrence. The
                // character is never NUL here, so this reaches the line's end at most.
                from = found + 1;
            }
            return true;
        }
        case Kind::BeginsAndContains:
            if (!BeginsWith(line, t[0]))
                return false;
            // Starts at 1 because the first text has just been compared. Each search begins at the
            // start of the line again, which leaves the order free.
            for (std::size_t i = 1; i < t.size() && t[i] != nullptr; ++i) {
                if (std::strstr(line, t[i]) == nullptr)
                    return false;
            }
            return true;
        case Kind::BeginsNotWith:
            return BeginsWith(line, t[0]) && !BeginsWith(line, t[1]);
        case Kind::WordsInOrder:
            // Unused slots are handed over as null, in the order in which the row lists its words.
            return ContainsWordsInOrder(line, t[0], t[1], t[2], t[3], t[4], t[5], t[6]);
        case Kind::RawBeginsWith:
            // The input line no longer holds the high bytes these texts need, hence the line as
            // read.
            return RawLineBeginsWith(raw, t[0], s.length);
        case Kind::Predicate:
            return s.test(c);
    }
    // Each kind above returns from its own case; this is for a value outside the enumeration.
    return false;
}

}  // namespace

// `rawLine` must be the same line as the one in c.input.InputLine, still with its high bytes. An
// empty result sends the caller on to the next line, unlike NoApertureSource, which is an answer.
std::optional<ApertureSourceId> MatchHeaderSignature(const Conversion& c, const char* rawLine) {
    // The order settles lines that fit several rows. ".LINE.=5" is also a short assignment without
    // a comma, and gives ApSource10 because the ".LINE.=" row stands before that test. A broad new
    // row belongs behind the specific ones.
    for (const Signature& signature : kSignatures) {
        if (Matches(signature, c, rawLine))
            return signature.source;
    }
    return std::nullopt;
}

}  // namespace kestrovane
