// Optrotech aperture lists. Each aperture is a D code and a shape text: a letter (or two) with
// its sizes run together, in thousandths of the list's unit:
//
//     <<E.D_Code_10 : R050
//     <<E.D_Code_11 : RC100X050
//     CMD SETWHL,12,T100X080X010,
//
// A job report lists them under its title, and a table lists three columns of them side by side:
//
//     Design Output Job Report
//      Aperture Units : mils
//      DCODE 10 : R50
//
//     No.  Aperture   DCODE
//       1  R050          10          2  S060          11          3  FIN100-050F  12
//
// A shape text in lower case has three fixed digits before an implied decimal point ("r0505" is
// 50.5), unless the report states its aperture units. The shape letters:
//
//     R round (RNG a ring: outer X inner), RC or RP a rectangle, D a donut (outer X hole), O an
//     octagon (OTH a thermal), S a square (SM as F), F a finger: an obround, rectangle or rounded
//     rectangle by what follows its two sizes, P a point (POIN3), TA a target, T a thermal, MOIRE,
//     and sizes followed by OVL an obround.

#include <cstring>
#include <string_view>

#include "conversion/conversion.h"
#include "conversion/emitters.h"
#include "conversion/environment_file.h"
#include "conversion/readers/mentor_and_optrotech.h"
#include "conversion/readers/shape_helpers.h"
#include "conversion/readers/shape_words.h"
#include "support/line_input.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

// The shape has been written (or reported) by the shape parser itself.
constexpr std::uint32_t ShapeWrittenByParser = 99;

constexpr std::uint32_t Code(ApertureShapeCode code) {
    return static_cast<std::uint32_t>(code);
}

// The number that `count` characters from `from` on give (digits only; the text may end first).
double FixedDigits(const char* p, std::size_t from, std::size_t count) {
    const std::size_t length = std::strlen(p);
    double value = 0;
    for (std::size_t i = from; i < from + count && i < length && IsAsciiDigit(p[i]); ++i)
        value = value * 10 + (p[i] - '0');
    return value;
}

// The position `offset` characters into text, or its end when it is shorter.
const char* At(const char* text, std::size_t offset) {
    return text + std::min(offset, std::strlen(text));
}

const char* SkipDigits(const char* p) {
    while (IsAsciiDigit(*p))
        ++p;
    return p;
}

class OptrotechShapeParser {
  public:
    OptrotechShapeParser(Conversion& c, std::uint32_t offset, bool threeColumn, bool unitsGiven)
        : c_(c), a_(c.out.CurrentAperture), threeColumn_(threeColumn) {
        char* word = a_.shapeWord;
        // The line end that a word at the end of a command line takes in is dropped.
        if (char* end = std::strchr(word, '\n'))
            *end = '\0';
        text_ = word + std::min<std::size_t>(offset, std::strlen(word));
        fixed_ = !unitsGiven && text_[0] >= 'a' && text_[0] <= 'z';
        UpperCaseText(word);
    }

    std::uint32_t Parse() {
        const char* t = text_;
        switch (t[0]) {
            case 'R':
                if (t[1] == 'C' || t[1] == 'P')
                    return Rectangle();
                if (t[1] == 'N' && t[2] == 'G')
                    return Donut();
                return OneSize(ApertureShapeCode::Circle);
            case 'D':
                return Donut();
            case 'O':
                if (t[1] == 'T' && t[2] == 'H')
                    return Thermal();
                return OneSize(ApertureShapeCode::Octagon);
            case 'S':
                if (t[1] == 'M')
                    return Finger();
                return OneSize(ApertureShapeCode::Square);
            case 'F':
                return Finger();
            case 'P':
                return Point();
            case 'T':
                if (t[1] == 'A')
                    return Target();
                if (IsDigitOrDot(t + 1) || t[1] == 'R' || t[1] == 'H' || t[1] == 'P')
                    return Thermal();
                return Unrecognised();
            case 'M':
                if (std::string_view(t + 1).starts_with("ORIE")) {
                    ++c_.out.RecognizedApertureCount;
                    EmitMoireTarget(c_);
                    return ShapeWrittenByParser;
                }
                break;
            default:
                break;
        }
        if (Scan(t, "%lfX%lfOVL", a_.x, a_.y) == 2)
            return Code(ApertureShapeCode::Obround);
        return Unrecognised();
    }

  private:
    // A size: three fixed digits and decimals, or a decimal number.
    double N(const char* p) const { return fixed_ ? ParseFixedThreeDigits(p) : SafeStrtod(p); }
    // The first number of the text.
    const char* NumberStart() const { return SkipToNumber(text_); }

    std::uint32_t Unrecognised() {
        a_.x = 0.5;
        a_.y = 0;
        TakeUnknownPathNamed(c_, text_);
        return ShapeWrittenByParser;
    }

    std::uint32_t OneSize(ApertureShapeCode code) {
        a_.x = N(NumberStart());
        a_.y = 0;
        return Code(code);
    }

    // RC100X050: width, a separator, height.
    std::uint32_t Rectangle() {
        const char* q = At(text_, 2);
        if (fixed_) {
            a_.x = N(q);
            const char* separator = std::strchr(q, 'X');
            if (separator == nullptr)
                separator = std::strchr(q, '-');
            if (separator == nullptr)
                return Unrecognised();
            a_.y = N(separator + 1);
        } else if (!ScanTwoSizes(c_, q, "%lf%*c%lf")) {
            return Unrecognised();
        }
        return Code(ApertureShapeCode::Rectangle);
    }

    // D060X030: a circle with a hole.
    std::uint32_t Donut() {
        const char* number = NumberStart();
        if (fixed_) {
            a_.x = N(number);
            const char* letter = SkipDigits(number);
            a_.y = *letter != '\0' ? N(letter + 1) : 0;
        } else if (Scan(number, "%lfX%lf", a_.x, a_.y) != 2) {
            return Unrecognised();
        }
        return Code(ApertureShapeCode::Circle);
    }

    // FIN100-050F (obround), FIN100-050-010 (rounded rectangle, corner radius 10), FIN100-050
    // (rectangle): the sizes stand from the fourth character on.
    std::uint32_t Finger() {
        const bool fixedSizes = fixed_ && !threeColumn_;
        const char* sizes = At(text_, 3);
        char after = '\0';
        const char* afterY = nullptr;
        if (fixedSizes) {
            a_.x = N(sizes);
            const char* dash = std::strchr(text_, '-');
            if (dash == nullptr)
                return Unrecognised();
            a_.y = N(dash + 1);
            afterY = SkipDigits(dash + 1);
            after = *afterY;
        } else {
            const int fields = Scan(sizes, "%lf-%lf%c", a_.x, a_.y, after);
            if (fields < 2)
                return Unrecognised();
            if (fields == 2)
                after = '\0';
        }
        if (after == 'F')
            return Code(ApertureShapeCode::Obround);
        if (after != '-')
            return Code(ApertureShapeCode::Rectangle);
        a_.z = fixedSizes ? N(afterY + 1) : SafeStrtod(std::strrchr(text_, '-') + 1);
        if (a_.z == 0)
            return Code(ApertureShapeCode::Obround);
        ++c_.out.RecognizedApertureCount;
        EmitRoundedRectScaled(c_);
        return ShapeWrittenByParser;
    }

    // POIN3: the point aperture of that number.
    std::uint32_t Point() {
        int n = 0;
        if (Scan(text_, "POIN%d", n) != 1)
            return Unrecognised();
        ++c_.out.RecognizedApertureCount;
        WriteEnvironmentLine(c_, "%u 11 %d\n", a_.dcode, n);
        return ShapeWrittenByParser;
    }

    // TARGET3-100: a target of kind 3 and size 100.
    std::uint32_t Target() {
        int kind = 0;
        const char* dash = std::strchr(text_, '-');
        if (std::strlen(text_) <= 6 || Scan(text_ + 6, "%d", kind) != 1 || dash == nullptr)
            return Unrecognised();
        a_.x = N(dash + 1);
        a_.y = kind;
        ++c_.out.RecognizedApertureCount;
        EmitTargetKind(c_);
        return ShapeWrittenByParser;
    }

    // T100X080X010B4: outer, separator, inner, separator, gap, spokes (an X separator stands for
    // 45 degrees, any other for 90). TP100X08004X10 gives the values at fixed places.
    std::uint32_t Thermal() {
        const char* p = NumberStart();
        double gap = 0;
        int spokes = 4;
        char separator = '\0';
        const int n = Scan(p, "%lf%c%lf%c%lfB%d", a_.x, separator, a_.y, separator, gap, spokes);
        c_.emit.SkipThermalGapRule = 1;
        if (text_[1] == 'P') {
            a_.x = FixedDigits(p, 0, 3);
            a_.y = FixedDigits(p, 4, 3);
            const double fixedSpokes = FixedDigits(p, 7, 2);
            gap = FixedDigits(p, 10, 2);
            ++c_.out.RecognizedApertureCount;
            EmitThermalSpokes(c_, gap, static_cast<std::uint32_t>(fixedSpokes), 45);
            return ShapeWrittenByParser;
        }
        switch (n) {
            case 1:
                separator = 'X';
                [[fallthrough]];
            case 2:
                a_.y = 0.8 * a_.x;
                [[fallthrough]];
            case 3:
            case 4:
                gap = 0.1 * a_.x;
                c_.emit.SkipThermalGapRule = 0;
                break;
            case 5:
            case 6:
                break;
            default:
                return Unrecognised();
        }
        ++c_.out.RecognizedApertureCount;
        EmitThermalSpokes(c_, gap, static_cast<std::uint32_t>(spokes), separator == 'X' ? 45 : 90);
        return ShapeWrittenByParser;
    }

    Conversion& c_;
    Aperture& a_;
    const char* text_ = nullptr;
    bool fixed_ = false;
    bool threeColumn_ = false;
};

// Parses the shape text of CurrentAperture from `offset` on: the shape code to write keeping Y,
// or ShapeWrittenByParser when the parser wrote or rejected the aperture itself.
std::uint32_t ParseOptrotechShape(Conversion& c, std::uint32_t offset, bool threeColumn, bool unitsGiven) {
    return OptrotechShapeParser(c, offset, threeColumn, unitsGiven).Parse();
}

void EmitOptrotechShape(Conversion& c, std::uint32_t offset, bool threeColumn, bool unitsGiven) {
    if (!ValidateDCode(c, true))
        return;
    const std::uint32_t code = ParseOptrotechShape(c, offset, threeColumn, unitsGiven);
    if (code == ShapeWrittenByParser)
        return;
    ++c.out.RecognizedApertureCount;
    EmitShapeKeepY(c, static_cast<ApertureShapeCode>(code));
}

bool ReadOptrotechJobReport(Conversion& c) {
    LineInput& in = c.input;
    Aperture& a = c.out.CurrentAperture;
    bool unitsGiven = false;
    while (ReadRow(c)) {
        if (std::strstr(in.InputLine, "Aperture Units") != nullptr)
            unitsGiven = true;
        if (Scan(in.InputLine, " DCODE %d : %40s", a.dcode, a.shapeWord) == 2)
            EmitOptrotechShape(c, 0, false, unitsGiven);
    }
    return true;
}

bool ReadOptrotechColumns(Conversion& c) {
    LineInput& in = c.input;
    Aperture& a = c.out.CurrentAperture;
    while (ReadRow(c)) {
        const std::size_t length = std::strlen(in.InputLine);
        for (const std::size_t column : {0, 29, 58}) {
            if (column > length)
                break;
            if (Scan(in.InputLine + column, " %*u %80s %u", a.shapeWord, a.dcode) == 2)
                EmitOptrotechShape(c, 0, true, false);
        }
    }
    return true;
}

}  // namespace

double ParseFixedThreeDigits(const char* p) {
    double value = 0;
    double weight = 100;
    for (; IsAsciiDigit(*p); ++p) {
        value += (*p - '0') * weight;
        weight /= 10;
    }
    return value;
}

bool ReadOptrotechLine(Conversion& c) {
    LineInput& in = c.input;
    Aperture& a = c.out.CurrentAperture;
    do {
        const char* line = in.InputLine;
        if (Scan(line, "<<E.D_Code_%d : %40s", a.dcode, a.shapeWord) == 2) {
            // A composite aperture names its shape behind "COMP::".
            EmitOptrotechShape(c, StartsWithNoCase("COMP::", a.shapeWord) ? 6 : 0, false, false);
        } else if (Scan(line, "CMD SETWHL,%d,%40[^,]", a.dcode, a.shapeWord) == 2) {
            EmitOptrotechShape(c, 0, false, false);
        } else if (std::strstr(line, "Design Output Job Report") != nullptr) {
            return ReadOptrotechJobReport(c);
        } else if (std::strstr(line,
                               "No. PAD        DCODE         No. VECTOR     DCODE           No.   SPECIAL  "
                               "         DCODE") != nullptr ||
                   std::strstr(line, "No.  Aperture   DCODE") != nullptr) {
            return ReadOptrotechColumns(c);
        }
    } while (ReadRow(c));
    return true;
}

}  // namespace kestrovane
