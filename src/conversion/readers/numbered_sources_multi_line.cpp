// Numbered sources whose lists are not read one line per call: "Ap Source 17", "Ap Source 25",
// "Ap Source 39", "Ap Source 47", and "Ap Source 51", whose square thermals become macros.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/printf.h>

#include "conversion/conversion.h"
#include "conversion/dialogs/dlg_mult_apt_lists.h"
#include "conversion/emitters.h"
#include "conversion/errors.h"
#include "conversion/macros.h"
#include "conversion/readers/dcode_table.h"
#include "conversion/readers/gerber_rewrite.h"
#include "conversion/readers/multi_line_and_drill_tools.h"
#include "conversion/readers/own_recovery_point.h"
#include "conversion/readers/shape_helpers.h"
#include "conversion/readers/shape_words.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

Aperture& Current(Conversion& c) {
    return c.out.CurrentAperture;
}

bool BeginsWith(const char* text, std::string_view prefix) {
    return std::strncmp(text, prefix.data(), prefix.size()) == 0;
}

// The index of the list to convert: the only one, or the one the user chose; nothing when the
// user cancelled.
std::optional<int> ChooseList(CDlgMultAptLists& dialog) {
    if (dialog.Count() == 1)
        return 0;
    if (dialog.DoModal() != DialogOk)
        return std::nullopt;
    const int chosen = dialog.m_selected;
    return chosen >= 0 && chosen < dialog.Count() ? chosen : 0;
}

// ---- "Ap Source 17" ----

// A title, a line that gives the unit of the sizes, and a row per aperture with its size along X
// (H) and Y (V):
//
//     APERTURE LIST OF BOARD1.PHO
//     <<<<<<<< APERTURES 1000 = 1 INCH >>>>>>>>>>>>>>>>
//     D10 50H 50V ROUND
//     D12 60H 30V RECTANGLE
//
// "1000 = 1 INCH": a size of 1000 is one inch.
void ReadApSource17Row(Conversion& c, DCodeTable& table) {
    static constexpr const char* words[] = {"Roun", "Squa", "Rect", nullptr};
    Aperture& a = Current(c);
    const char* line = c.input.InputLine;
    if (Scan(line, "D%u %lfH %lfV %80s", a.dcode, a.x, a.y, a.shapeWord) == 4) {
        const bool allowed = (a.dcode >= 10 && a.dcode <= 9999) ||
                             (a.dcode >= 4 && a.dcode <= 9 && c.emit.DCodes4Thru9Allowed != 0);
        if (!allowed)
            return;
        const int code = LookupShapeWord(c, words, 4);
        if (!CheckDuplicateDCode(c, table[a.dcode], static_cast<std::uint32_t>(code))) {
            TakeBackDefinitionCount(c, code);
            return;
        }
        if (code < 0) {
            EmitCustomByName(c);
        } else {
            EmitShape(c, static_cast<ApertureShapeCode>(code));
        }
        return;
    }
    double listUnits = 0;
    double namedUnits = 0;
    char units[81] = {};
    if (Scan(line, "<<<<<<<< APERTURES %lf = %lf %80s >>>>>>>>>>>>>>>>", listUnits, namedUnits, units) == 3) {
        ParseUnitsToken(c, units);
        c.units.UnitsScale = namedUnits / listUnits * c.units.UnitsScale;
    }
}

// ---- "Ap Source 25" ----

// A file with the lists of several Gerber files, each after a line that names it; the user picks
// one. A shape is named by its first letter: r(ound), f(lash), s(quare), x (a rectangle, with
// a corner radius when it has a third size), X (a thermal), and Moire.
//
//     DIMENSIONS IN INCHES
//     List 3
//      D10  FLASH   1  0.0500  round
//      D12  FLASH   3  0.0600  x0.0300 0.0100
//      D13  THERMAL 0.060 ID X 0.080 OD 0.010 gap 4-spoke 45deg
//      D14  FLASH   5  Moire
//     List 7
//      D10  FLASH   1  0.0400  round

// The number of a line that holds "List <n>".
std::optional<unsigned> ListNumber(const char* line) {
    const char* p = std::strstr(line, "List");
    unsigned n = 0;
    if (p == nullptr || Scan(p, "List %u", n) != 1)
        return std::nullopt;
    return n;
}

void ReadApSource25Row(Conversion& c) {
    Aperture& a = Current(c);
    const char* line = c.input.InputLine;
    const int n = Scan(line, " D%u %*s %*s %80s %80s", a.dcode, a.word2, a.shapeWord);
    if (n == 2 && std::strcmp(a.word2, "Moire") == 0) {
        ++c.out.RecognizedApertureCount;
        a.x = 0.1;
        EmitTarget(c);
        return;
    }
    if (n != 3)
        return;
    a.z = 0;
    switch (a.shapeWord[0]) {
        case 'X': {
            double gap = 0;
            std::uint32_t spokes = 0;
            std::uint32_t angle = 0;
            if (Scan(line, " D%*u THERMAL %lf ID X %lf OD %lf gap %u-spoke %udeg", a.y, a.x, gap, spokes,
                     angle) == 5) {
                ++c.out.RecognizedApertureCount;
                c.emit.SkipThermalGapRule = 1;
                EmitThermalSpokes(c, gap, spokes, angle);
            } else {
                ++c.out.UnrecognizedApertureCount;
                ReportError(c, 5, c.input.InputLineNumber, c.input.InputLine, c.out.ApertureFilePath);
            }
            return;
        }
        case 'r':
        case 'f':
        case 's':
            ++c.out.RecognizedApertureCount;
            a.x = SafeStrtod(a.word2);
            EmitShape(c, a.shapeWord[0] == 's' ? ApertureShapeCode::Square : ApertureShapeCode::Circle);
            return;
        case 'x': {
            // "x<height> <corner radius>"
            c.input.NumberScanPointer = std::strchr(c.input.InputLine, 'x');
            a.y = NextNumber(c.input);
            a.z = NextNumber(c.input);
            ++c.out.RecognizedApertureCount;
            if (a.z == 0) {
                a.x = SafeStrtod(a.word2);
                EmitShape(c, ApertureShapeCode::Rectangle);
            } else {
                const double scale = c.units.UnitsScale;
                a.x = SafeStrtod(a.word2) * scale;
                a.y *= scale;
                a.z *= scale;
                EmitRoundedRect(c);
            }
            return;
        }
        default:
            a.x = SafeStrtod(a.word2);
            a.y = 0;
            TakeUnknownPath(c);
            return;
    }
}

bool ReadApSource25List(Conversion& c) {
    LineInput& in = c.input;
    CDlgMultAptLists dialog(c.out.ApertureFilePath);
    std::vector<unsigned> numbers;
    // The line the reader was called with is the file's title.
    while (dialog.Count() < CDlgMultAptLists::MaxNames && ReadInputLine(in) == 0) {
        if (const std::optional<unsigned> n = ListNumber(in.InputLine)) {
            dialog.AddName(fmt::sprintf("List %u", *n));
            numbers.push_back(*n);
        }
    }
    if (numbers.empty())
        throw ConversionAbortJump{};
    int chosen = 0;
    if (!IsQuietMode(c)) {
        const std::optional<int> choice = ChooseList(dialog);
        if (!choice)
            return true;
        chosen = *choice;
    }
    const unsigned list = numbers[static_cast<std::size_t>(chosen)];

    // The rows of the chosen list run up to the next line that names a list, which is passed over.
    RewindInput(in);
    while (ReadInputLine(in) == 0) {
        if (ListNumber(in.InputLine) != list)
            continue;
        while (ReadRow(c) && std::strstr(in.InputLine, "List") == nullptr)
            ReadApSource25Row(c);
    }
    return true;
}

// ---- "Ap Source 39" ----

// Rows with a shape word, its size, rotation and D code. Thermals and targets are named, and
// their names are defined anywhere in the file (inner x outer x gap / angle):
//
//     APERTURE TABLE BOARD1
//     TR12 =0.05x0.08x0.01/45
//     TGT1 =0.25
//     1 CIRC 0.05 0 D10
//     2 RECT 0.06 x 0.03 90 D12
//     3 TR12 ( ) 0 D14
//     4 TGT1 ( ) 0 D15
//
// The list is read twice, so that a name may be used before its definition.

struct ThermalDefinition {
    std::string name;
    double x = 0;  // outer diameter
    double y = 0;  // inner diameter
    double gap = 0;
    std::uint32_t angle = 0;
};

struct TargetDefinition {
    std::string name;
    double x = 0;
};

struct ApSource39Definitions {
    std::vector<ThermalDefinition> thermals;
    std::vector<TargetDefinition> targets;
};

ApSource39Definitions ReadApSource39Definitions(Conversion& c) {
    ApSource39Definitions definitions;
    LineInput& in = c.input;
    while (ReadInputLine(in) == 0) {
        char name[81] = {};
        ThermalDefinition thermal;
        if (Scan(in.InputLine, " %80s =%lfx%lfx%lf/%u", name, thermal.y, thermal.x, thermal.gap,
                 thermal.angle) == 5 &&
            BeginsWith(name, "TR")) {
            thermal.name = name;
            definitions.thermals.push_back(std::move(thermal));
            continue;
        }
        TargetDefinition target;
        if (Scan(in.InputLine, " %80s =%lf", name, target.x) == 2 && BeginsWith(name, "TGT")) {
            target.name = name;
            definitions.targets.push_back(std::move(target));
        }
    }
    return definitions;
}

void ReadApSource39Row(Conversion& c, const ApSource39Definitions& definitions) {
    static constexpr const char* words[] = {"LINE", "SQUA", "RECT", "OBLO", "CIRC", nullptr};
    Aperture& a = Current(c);
    const char* line = c.input.InputLine;
    a.x = 0;
    a.y = 0;
    if (Scan(line, " %*u %80s %lf %lf D%u", a.shapeWord, a.x, a.rotation, a.dcode) == 4 ||
        Scan(line, " %*u %80s %lf x %lf %lf D%u", a.shapeWord, a.x, a.y, a.rotation, a.dcode) == 5) {
        const int index = LookupShapeWord(c, words, 4);
        if (index < 0) {
            EmitCustomByNameRotated(c, RoundHalfAway(a.rotation));
            return;
        }
        switch (index) {
            case 1:  // SQUA
                EmitShape(c, ApertureShapeCode::Square);
                return;
            case 2:  // RECT
            case 3:  // OBLO
                ApplyRotationSwapDegrees(c, a.rotation);
                EmitShape(c, index == 2 ? ApertureShapeCode::Rectangle : ApertureShapeCode::Obround);
                return;
            default:  // LINE, CIRC
                EmitShape(c, ApertureShapeCode::Circle);
                return;
        }
    }
    if (Scan(line, " %*u %80s ( ) %lf D%u", a.shapeWord, a.rotation, a.dcode) != 3)
        return;
    if (BeginsWith(a.shapeWord, "TR")) {
        if (const ThermalDefinition* thermal = FindLastDefinition(definitions.thermals, a.shapeWord)) {
            ++c.out.RecognizedApertureCount;
            a.x = thermal->x;
            a.y = thermal->y;
            c.emit.SkipThermalGapRule = 1;
            EmitThermal(c, thermal->gap, thermal->angle);
            return;
        }
    } else if (BeginsWith(a.shapeWord, "TGT")) {
        if (const TargetDefinition* target = FindLastDefinition(definitions.targets, a.shapeWord)) {
            ++c.out.RecognizedApertureCount;
            a.x = target->x;
            EmitTarget(c);
            return;
        }
    }
    ReportUnrecognizedShape(c);
    EmitCustomByNameRotated(c, RoundHalfAway(a.rotation));
}

// ---- "Ap Source 47" ----

// A report with a section for each output language. The line after a section's head names the
// units; the Gerber format follows, then the apertures up to a line of asterisks:
//
//     LANGUAGE=GERBER
//     INCH
//     LEADING
//     ABSOLUTE
//     FORMAT=2.4 (integer.decimal)
//     APERTURE(10)=CIRCLE,0.050
//     APERTURE(12)=RECTANGLE,0.060,0.030
//     APERTURE(14)=THERMAL,0.080,0.060,4,0.010,45
//     ****
//
// A thermal gives its outer and inner diameter, spokes, gap and angle. The user picks a section
// by its number; the file's first line heads section 0.

constexpr unsigned MaxLanguageSections = 255;

bool IsLanguageHead(const char* line) {
    return BeginsWith(line, "LANGUAGE=");
}

// Reads on up to and with the head of section k (the k+1-th "LANGUAGE=" line), the end of the
// file, or the 255th head.
void SkipToLanguageSection(Conversion& c, unsigned k) {
    unsigned counted = 0;
    while (counted < MaxLanguageSections && ReadInputLine(c.input) == 0) {
        if (IsLanguageHead(c.input.InputLine) && ++counted == k + 1)
            return;
    }
}

// The number format of a section, after its units line, up to its FORMAT line.
void ReadApSource47Format(Conversion& c) {
    LineInput& in = c.input;
    GerberFormat& format = c.out.CurrentGerberFormat;
    while (ReadInputLine(in) == 0) {
        std::uint32_t integerDigits = 0;
        std::uint32_t decimalDigits = 0;
        if (Scan(in.InputLine, "FORMAT=%u.%u", integerDigits, decimalDigits) == 2) {
            format.integerDigits = integerDigits;
            format.decimalDigits = decimalDigits;
            return;
        }
        if (BeginsWith(in.InputLine, "LEADING")) {
            format.flags |= GerberLeadingZerosOmitted;
        } else if (BeginsWith(in.InputLine, "TRAILING")) {
            format.flags &= static_cast<std::uint8_t>(~GerberLeadingZerosOmitted);
        } else if (BeginsWith(in.InputLine, "ABSOLUTE")) {
            format.flags |= GerberAbsolute;
        } else if (BeginsWith(in.InputLine, "INCREMENT")) {
            format.flags &= static_cast<std::uint8_t>(~GerberAbsolute);
        }
    }
}

void ReadApSource47Row(Conversion& c) {
    static constexpr const char* words[] = {"CIR", "SQU", "REC", "DON", "THE", nullptr};
    Aperture& a = Current(c);
    a.y = 0;
    double gap = 0;
    std::uint32_t spokes = 0;
    std::uint32_t angle = 0;
    const int n = Scan(c.input.InputLine, "APERTURE(%u)=%80[^,],%lf,%lf,%u,%lf,%u", a.dcode, a.shapeWord, a.x,
                       a.y, spokes, gap, angle);
    if (n != 3 && n != 4 && n != 7)
        return;
    const int index = RecognizeShapeWord(c, words, 3);
    if (index < 0)
        return;
    switch (index) {
        case 0:  // CIR
        case 3:  // DON: the hole is size Y
            EmitShapeKeepY(c, ApertureShapeCode::Circle);
            return;
        case 1:
            EmitShapeKeepY(c, ApertureShapeCode::Square);
            return;
        case 2:
            EmitShapeKeepY(c, ApertureShapeCode::Rectangle);
            return;
        default:  // THE
            c.emit.SkipThermalGapRule = 1;
            EmitThermalSpokes(c, gap, spokes, angle);
            return;
    }
}

bool ReadApSource47List(Conversion& c) {
    LineInput& in = c.input;
    unsigned heads = 0;
    while (heads < MaxLanguageSections && ReadInputLine(in) == 0) {
        if (IsLanguageHead(in.InputLine))
            ++heads;
    }
    CDlgMultAptLists dialog(c.out.ApertureFilePath);
    const unsigned sections = std::min(heads + 1, MaxLanguageSections);
    for (unsigned i = 0; i < sections; ++i)
        dialog.AddName(fmt::sprintf("%u", i));
    unsigned section = 0;
    if (!IsQuietMode(c)) {
        const std::optional<int> choice = ChooseList(dialog);
        if (!choice)
            return true;
        section = static_cast<unsigned>(*choice);
    }

    RewindInput(in);
    SkipToLanguageSection(c, section);
    if (SkipInputLines(in, 1) != 0)
        return true;
    SetUnitsFromWord(c, in.InputLine);
    ReadApSource47Format(c);
    // The header of the environment file is written with this section's format.
    c.out.CurrentGerberFormat.written = 0;

    RewindInput(in);
    SkipToLanguageSection(c, section);
    while (ReadRow(c) && !BeginsWith(in.InputLine, "****"))
        ReadApSource47Row(c);
    return true;
}

// ---- "Ap Source 51" ----

// A wheel list whose thermals are round or square; a square thermal becomes a macro.
//
//     ;APERTURE WHEEL
//     D10 0.050 Flash Round
//     D12 0.060 x 0.030 Flash Rectangle
//     D14 0.080 x 0.060 x 0.010 (45 deg) Flash Thermal Relief (Round)
//     D15 0.080 x 0.060 x 0.010 (45 deg) Flash Thermal Relief (Square)

// A solid square with a square hole, crossed by two clear bars of the gap's width (along the
// diagonals at 45 degrees, so that they reach the corners).
void EmitSquareThermalMacro(Conversion& c, double gap, std::uint32_t angle) {
    if (IsQuietMode(c))
        return;
    std::string path;
    std::unique_ptr<OutputFile> file;
    if (!OpenMacroFile(c, path, file))
        return;
    const Aperture& a = Current(c);
    const bool metric = c.out.CurrentGerberFormat.IsMetric();
    // Macros are in millimetres where the environment file is in centimetres.
    const double s = metric ? 10 * c.units.UnitsScale : c.units.UnitsScale;
    const double outer = a.x * s;
    const double inner = a.y * s;
    const double g = gap * s;
    const double bar = angle == 45 ? outer * std::sqrt(2.0) : outer;
    file->Write(fmt::sprintf("%%AM%cSquareThermal*\n21,1,%g,%g,0,0,0*\n", metric ? 'M' : 'I', outer, outer));
    file->Write(fmt::sprintf("21,0,%g,%g,0,0,0*\n", inner, inner));
    file->Write(fmt::sprintf("21,0,%g,%g,0,0,%u*\n", g, bar, angle));
    file->Write(fmt::sprintf("21,0,%g,%g,0,0,%u*%%\n", g, bar, angle + 90));
    FinishMacroFile(c, path, std::move(file));
}

}  // namespace

bool ReadApSource17Line(Conversion& c) {
    return WithOwnRecoveryPoint([&] {
        DCodeTable table;
        // The line the reader was called with is the list's title.
        while (ReadRow(c))
            ReadApSource17Row(c, table);
        return true;
    });
}

bool ReadApSource25Line(Conversion& c) {
    return WithOwnRecoveryPoint([&] { return ReadApSource25List(c); }, [&] { EndApertureImport(c); });
}

bool ReadApSource39Line(Conversion& c) {
    return WithOwnRecoveryPoint([&] {
        // The line the reader was called with is the list's title.
        const ApSource39Definitions definitions = ReadApSource39Definitions(c);
        RewindInput(c.input);
        while (ReadRow(c))
            ReadApSource39Row(c, definitions);
        return true;
    });
}

bool ReadApSource47Line(Conversion& c) {
    return WithOwnRecoveryPoint([&] { return ReadApSource47List(c); }, [&] { EndApertureImport(c); });
}

bool ReadApSource51Line(Conversion& c) {
    static constexpr const char* words[] = {"Round", "Squar", "Recta", "Oblon",
                                            "Donut", "(Roun", "(Squa", nullptr};
    Aperture& a = Current(c);
    const char* line = c.input.InputLine;
    a.y = 0;
    double gap = 0;
    std::uint32_t angle = 0;
    const bool matched = Scan(line, "D%u %lf x %lf x %lf (%u deg) Flash Thermal Relief %80s", a.dcode, a.x,
                              a.y, gap, angle, a.shapeWord) == 6 ||
                         Scan(line, "D%u %lf x %lf %*s %80s", a.dcode, a.x, a.y, a.shapeWord) == 4 ||
                         Scan(line, "D%u %lf %*s %80s", a.dcode, a.x, a.shapeWord) == 3;
    if (!matched || !ValidateDCode(c, true))
        return false;
    const int index = RecognizeShapeWord(c, words, 5);
    if (index < 0)
        return false;
    switch (index) {
        case 0:
        case 1:
        case 2:
        case 3:
            EmitShapeKeepY(c, static_cast<ApertureShapeCode>(index));
            break;
        case 4:  // Donut
            EmitShapeKeepY(c, ApertureShapeCode::Circle);
            break;
        case 5:  // (Round)
            EmitThermal(c, gap, angle);
            break;
        default:  // (Square)
            EmitSquareThermalMacro(c, gap, angle);
            break;
    }
    return false;
}

}  // namespace kestrovane
