/*
 * Turns the current aperture of a conversion into one line of the environment file. The sizes,
 * shape word and D code all come from c.out.CurrentAperture, which several functions also change
 * in place, so rotation swaps have to run before the shape is emitted. A size over the limit
 * leaves the normal path: the recognized count is taken back, the shape is reported, and it
 * becomes a custom aperture if the user agreed to that. In quiet mode the shape emitters write
 * nothing, while the counts still move.
 */
#include "conversion/emitters.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "conversion/dialogs/dlg_dcodes4thru9.h"
#include "conversion/environment_file.h"
#include "conversion/errors.h"
#include "platform/message_box.h"
#include "support/line_input.h"
#include "support/numbers.h"
#include "support/parameter_list.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

// A custom aperture's name is cut to this length; the host keeps no more.
constexpr std::size_t CustomNameLength = 27;

Aperture& Current(Conversion& c) {
    return c.out.CurrentAperture;
}

bool Metric(const Conversion& c) {
    return c.out.CurrentGerberFormat.IsMetric();
}

unsigned CodeNumber(ApertureShapeCode code) {
    return static_cast<unsigned>(code);
}

// The unrecognised path of an emitter whose aperture is over the size limit: the reader's count
// is taken back, and the aperture is reported under `name` and mapped to a custom aperture.
void RejectOverLimit(Conversion& c, std::string_view name) {
    // The reader counted this aperture as recognized before the emitter ran;
    // ReportUnrecognizedShape adds it to the other count, so without this step it would be counted
    // twice.
    UncountRecognized(c);
    Aperture& a = Current(c);
    const std::size_t n = std::min(name.size(), sizeof a.shapeWord - 1);
    // `name` must not point into shapeWord, since memcpy allows no overlap; callers pass a literal
    // or a copy. The new word is what EmitCustomByName puts in front of the sizes.
    std::memcpy(a.shapeWord, name.data(), n);
    a.shapeWord[n] = '\0';
    ReportUnrecognizedShape(c);
    EmitCustomByName(c);
}

void WriteNamedCustom(Conversion& c, std::string_view name) {
    // Each custom line uses up a number, also when its name repeats an earlier one.
    const std::uint32_t number = c.out.NextCustomNumber++;
    WriteEnvironmentLine(c, "%u 14 0.1 %d <%s> 0.1 0.1 \n", Current(c).dcode, static_cast<int>(number),
                         name.substr(0, CustomNameLength));
}

// Shared body of the four EmitShape variants. `factor` is the units scale, or 1 for sizes already
// in the file's units. Circles and squares get 0 as their second size unless keepY asks for a.y to
// be written.
void EmitShapeWith(Conversion& c, ApertureShapeCode code, double factor, bool keepY) {
    Aperture& a = Current(c);
    // The sides are compared before scaling, so equal input sizes match exactly. A 50 by 50
    // rectangle with factor 0.001 is written as a square of 0.05 and 0. The aperture's y is
    // cleared too, so keepY cannot bring it back.
    if (code == ApertureShapeCode::Rectangle && a.x == a.y) {
        code = ApertureShapeCode::Square;
        a.y = 0;
    }
    const bool noSecondSize = code == ApertureShapeCode::Circle || code == ApertureShapeCode::Square;
    const double second = !keepY && noSecondSize ? 0.0 : a.y;
    const std::string name = ShapeCodeName(c, code);
    if (IsQuietMode(c))
        return;
    const double x = factor * a.x;
    const double y = factor * second;
    if (!OverSizeLimit(c, x) && !OverSizeLimit(c, y)) {
        WriteEnvironmentLine(c, "%u %u %g %g\n", a.dcode, CodeNumber(code), x, y);
        return;
    }
    RejectOverLimit(c, name);
}

void EmitThermalWith(Conversion& c, double gap, std::uint32_t spokes, std::uint32_t angle, bool scale) {
    if (IsQuietMode(c))
        return;
    const Aperture& a = Current(c);
    const double f = scale ? c.units.UnitsScale : 1.0;
    // The gap is still unscaled here and needs `f` for the test; CheckThermalGap scales it
    // afterwards, which is why the line below writes `gap` without `f`.
    if (OverSizeLimit(c, f * a.x) || OverSizeLimit(c, f * a.y) || OverSizeLimit(c, f * gap)) {
        RejectOverLimit(c, "Thermal");
        return;
    }
    // On false, CheckThermalGap has already written a line for this D code, so a second one must
    // not follow.
    if (!CheckThermalGap(c, gap, scale))
        return;
    WriteEnvironmentLine(c, "%u 5 %g %g %g %u %u\n", a.dcode, f * a.x, gap, f * a.y, spokes, angle);
}

}  // namespace

// ---- Limits ----

double SizeLimit(const Conversion& c) {
    // Metric sizes are in centimetres: 2540 is 1000 inches times 2.54. The thermal limits below
    // are paired in the same way.
    return Metric(c) ? 2540.0 : 1000.0;
}

// NaN and infinity count as over the limit, so they never reach a written line; a size equal to
// the limit still passes.
bool OverSizeLimit(const Conversion& c, double size) {
    return !std::isfinite(size) || size > SizeLimit(c);
}

double ThermalMinimumGap(const Conversion& c) {
    return Metric(c) ? 0.02032 : 0.008;
}

double ThermalGapRuleOuter(const Conversion& c) {
    return Metric(c) ? 0.04064 : 0.016;
}

void UncountRecognized(Conversion& c) {
    // Stops at zero, so an aperture that was never counted cannot push the count below it.
    if (c.out.RecognizedApertureCount > 0)
        --c.out.RecognizedApertureCount;
}

// ---- Shapes of one record ----

void EmitShape(Conversion& c, ApertureShapeCode code) {
    EmitShapeWith(c, code, c.units.UnitsScale, false);
}

void EmitShapeUnscaled(Conversion& c, ApertureShapeCode code) {
    EmitShapeWith(c, code, 1.0, false);
}

void EmitShapeKeepY(Conversion& c, ApertureShapeCode code) {
    EmitShapeWith(c, code, c.units.UnitsScale, true);
}

void EmitShapeUnscaledKeepY(Conversion& c, ApertureShapeCode code) {
    EmitShapeWith(c, code, 1.0, true);
}

void EmitThermal(Conversion& c, double gap, std::uint32_t angle) {
    EmitThermalWith(c, gap, 4, angle, true);
}

void EmitThermalSpokes(Conversion& c, double gap, std::uint32_t spokes, std::uint32_t angle) {
    EmitThermalWith(c, gap, spokes, angle, true);
}

void EmitThermalUnscaled(Conversion& c, double gap, std::uint32_t angle) {
    EmitThermalWith(c, gap, 4, angle, false);
}

// Scales `gap` in place and raises it to the minimum where the rule asks for it; the caller must
// not scale it again. In inches with scale 0.001, an outer size of 60 and a gap of 5 give 0.06 and
// 0.005, and the gap becomes 0.008. With an outer size of 12 the gap stays 0.005, because 0.012 is
// below 0.016.
bool CheckThermalGap(Conversion& c, double& gap, bool scale) {
    const Aperture& a = Current(c);
    // The test uses the size as read, before the scale is applied.
    if (a.x < 1e-5) {
        // A thermal without an outer diameter is an aperture of no size.
        WriteEnvironmentLine(c, "%u 0 0 0\n", a.dcode);
        return false;
    }
    const double f = scale ? c.units.UnitsScale : 1.0;
    gap *= f;
    const double outer = f * a.x;
    const double minimum = ThermalMinimumGap(c);
    // A thermal without a gap gets the smallest; so does one of at least the rule's outer diameter
    // whose gap is narrower, unless the rule is off.
    if (gap == 0 || (gap < minimum && c.emit.SkipThermalGapRule == 0 && outer >= ThermalGapRuleOuter(c)))
        gap = minimum;
    return true;
}

void EmitTarget(Conversion& c) {
    if (IsQuietMode(c))
        return;
    const double x = c.units.UnitsScale * Current(c).x;
    if (OverSizeLimit(c, x)) {
        RejectOverLimit(c, "Target");
        return;
    }
    WriteEnvironmentLine(c, "%u 6 %g 6\n", Current(c).dcode, x);
}

void EmitTargetKind(Conversion& c) {
    if (IsQuietMode(c))
        return;
    const double x = c.units.UnitsScale * Current(c).x;
    if (OverSizeLimit(c, x)) {
        RejectOverLimit(c, "Target");
        return;
    }
    // Here y holds a kind number, not a size: it is neither scaled nor checked against the limit,
    // and its fraction is dropped.
    WriteEnvironmentLine(c, "%u 6 %g %u\n", Current(c).dcode, x, WholePart(Current(c).y));
}

void EmitMoireTarget(Conversion& c) {
    if (IsQuietMode(c))
        return;
    // The size is fixed at 0.1 inch or the same in centimetres; the aperture's own sizes play no
    // part.
    WriteEnvironmentLine(c, "%u 6 %g 6\n", Current(c).dcode, Metric(c) ? 0.254 : 0.1);
}

// Expects sizes already in the file's units; EmitRoundedRectScaled is the entry for sizes still to
// be scaled.
void EmitRoundedRect(Conversion& c) {
    if (IsQuietMode(c))
        return;
    const Aperture& a = Current(c);
    if (OverSizeLimit(c, a.x) || OverSizeLimit(c, a.y) || OverSizeLimit(c, a.z)) {
        RejectOverLimit(c, "RoundedRect");
        return;
    }
    WriteEnvironmentLine(c, "%u 17 %g %g %g\n", a.dcode, a.x, a.y, a.z);
}

void EmitRoundedRectScaled(Conversion& c) {
    Aperture& a = Current(c);
    // The scaled sizes stay in the aperture, even in quiet mode, so a second call would scale them
    // again. A rejected shape gets the scaled sizes in its custom name.
    a.x *= c.units.UnitsScale;
    a.y *= c.units.UnitsScale;
    a.z *= c.units.UnitsScale;
    EmitRoundedRect(c);
}

void EmitIntegerShape(Conversion& c) {
    if (IsQuietMode(c))
        return;
    const Aperture& a = Current(c);
    if (OverSizeLimit(c, a.x)) {
        // The word is copied first because RejectOverLimit writes into the same shapeWord buffer.
        RejectOverLimit(c, std::string(a.shapeWord));
        return;
    }
    WriteEnvironmentLine(c, "%u 11 %u 0\n", a.dcode, WholePart(a.x));
}

void EmitTool(Conversion& c, char plated, std::uint32_t toolNumber) {
    if (IsQuietMode(c))
        return;
    const double x = c.units.UnitsScale * Current(c).x;
    if (OverSizeLimit(c, x)) {
        RejectOverLimit(c, "Tool");
        return;
    }
    // Tools carry -1 in place of a D code. The last field is inverted: 'Y' writes 0, anything else
    // writes 1.
    WriteEnvironmentLine(c, "-1 15 %g %u %c\n", x, toolNumber, plated == 'Y' ? '0' : '1');
}

// Does the counting itself, so the caller must not count the tool as well. A number outside 1 to
// 255 is only counted as unrecognized, with no error entry and no line.
void EmitNumberedTool(Conversion& c, std::uint32_t tool) {
    if (tool >= 1 && tool <= 255) {
        ++c.out.RecognizedApertureCount;
        EmitTool(c, 'Y', tool);
    } else {
        ++c.out.UnrecognizedApertureCount;
    }
}

void EmitToolForDCode(Conversion& c) {
    EmitNumberedTool(c, Current(c).dcode);
}

// ---- Custom apertures ----

void EmitCustomByName(Conversion& c) {
    if (!MapsUnrecognizedShapes(c))
        return;
    const Aperture& a = Current(c);
    // The name shows the sizes as the aperture holds them, without the units scale: shape word
    // OVAL with 60 and 20 gives "OVAL-60X20".
    WriteNamedCustom(c, fmt::sprintf("%s-%gX%g", a.shapeWord, a.x, a.y));
}

void EmitCustomByNameRotated(Conversion& c, int angle) {
    if (!MapsUnrecognizedShapes(c))
        return;
    const Aperture& a = Current(c);
    WriteNamedCustom(c, fmt::sprintf("%s-%gX%gR%d", a.shapeWord, a.x, a.y, angle));
}

void EmitCustomByNameRotatedU(Conversion& c, std::uint32_t angle) {
    if (!MapsUnrecognizedShapes(c))
        return;
    const Aperture& a = Current(c);
    // The sizes come from the texts in word2 and word3, not from x and y, so the name does not
    // depend on whether those were filled or swapped.
    WriteNamedCustom(
        c, fmt::sprintf("%s-%gX%gR%u", a.shapeWord, SafeStrtod(a.word2), SafeStrtod(a.word3), angle));
}

// Writes the custom line without consulting the mapping question. The caller's buffer is cut in
// place, so it must be writable and a long name stays shortened afterwards; null gives an empty
// name.
void EmitCustomNamed(Conversion& c, char* name) {
    if (name == nullptr) {
        WriteNamedCustom(c, "");
        return;
    }
    if (std::strlen(name) > CustomNameLength)
        name[CustomNameLength] = '\0';
    WriteNamedCustom(c, name);
}

void EmitCustomNamed(Conversion& c, std::string_view name) {
    WriteNamedCustom(c, name);
}

// ---- The unrecognised path ----

bool MapsUnrecognizedShapes(Conversion& c) {
    EmitterState& e = c.emit;
    if (e.MapQuestionAsked == 0 && !IsQuietMode(c)) {
        bool map = false;
        if (ParameterList(c.app.m_params).GetBool("Map", map)) {
            // "Map", or "MapUnrecognizedToCustoms" of a recorded result list, answers it.
            e.MapUnrecognized = map ? 1 : 0;
        } else {
            map = AskYesNo("Unrecognized shape(s) found.  Would you like to map them to Custom Apertures?",
                           "Map", MessageIcon::Question);
            e.MapUnrecognized = map ? 1 : 0;
            ParameterList(c.app.m_result).SetBool("MapUnrecognizedToCustoms", map);
        }
        e.MapQuestionAsked = 1;
    }
    return e.MapUnrecognized != 0;
}

void ReportUnrecognizedShape(Conversion& c) {
    ++c.out.UnrecognizedApertureCount;
    if (IsQuietMode(c))
        return;
    // Called for its question only, so that the user answers before the error is reported; the
    // emitter that follows finds the answer stored.
    MapsUnrecognizedShapes(c);
    ReportError(c, 4, c.input.InputLineNumber, c.input.InputLine, c.out.ApertureFilePath);
}

// The word read from the list wins when it has 1 to 30 characters; otherwise the code gives the
// name, and a code without a name here gives its number.
std::string ShapeCodeName(const Conversion& c, ApertureShapeCode code) {
    const std::size_t length = std::strlen(c.out.CurrentAperture.shapeWord);
    if (length >= 1 && length <= 30)
        return c.out.CurrentAperture.shapeWord;
    switch (code) {
        case ApertureShapeCode::Circle:
            return "Circle";
        case ApertureShapeCode::Square:
            return "Square";
        case ApertureShapeCode::Rectangle:
            return "Rectangle";
        case ApertureShapeCode::Obround:
            return "Obround";
        case ApertureShapeCode::DrawnObround:
            return "DrawnObround";
        case ApertureShapeCode::Diamond:
            return "Diamond";
        case ApertureShapeCode::Blank:
            return "Blank";
        case ApertureShapeCode::Octagon:
            return "Octagon";
        default:
            return fmt::sprintf("%u", CodeNumber(code));
    }
}

// ---- D codes ----

bool ValidateDCode(Conversion& c, bool ask) {
    const std::uint32_t d = Current(c).dcode;
    const bool reserved = d >= 4 && d <= 9;
    if ((d >= 10 && d <= 9999) || (reserved && c.emit.DCodes4Thru9Allowed != 0))
        return true;
    if (IsQuietMode(c) || !ask)
        return false;
    if (reserved && c.emit.DCodes4Thru9Asked == 0) {
        // Set before the dialog opens, so the question comes once; after a refusal, later codes
        // from 4 to 9 go straight to error 16.
        c.emit.DCodes4Thru9Asked = 1;
        CDlgDcodes4Thru9 dialog;
        if (dialog.DoModal() != DialogOk) {
            // Cancel ends the reading; what was written so far is not a whole list.
            c.errors.StopReason =
                "the conversion stopped: the dialog \"D04 - D09\" was cancelled (the parameter "
                "\"AllowDCodes4Thru9\" answers it)";
            throw ConversionAbortJump{};
        }
        if (dialog.m_choice == CDlgDcodes4Thru9::Allow) {
            c.emit.DCodes4Thru9Allowed = 1;
            return true;
        }
    }
    ReportError(c, 16, d, c.input.InputLineNumber, c.input.InputLine, c.out.ApertureFilePath);
    return false;
}

// True only for the first definition of a D code, which fills `record`; the caller should write
// the aperture just then. An identical repeat is dropped silently, and a differing one is reported
// as error 17 while the first stays in force.
bool CheckDuplicateDCode(Conversion& c, DCodeRecord& record, std::uint32_t shapeCode) {
    const Aperture& a = Current(c);
    if (record.defined == 0) {
        record.x = a.x;
        record.y = a.y;
        record.shapeCode = shapeCode;
        record.defined = 1;
        return true;
    }
    if (record.x == a.x && record.y == a.y && record.shapeCode == shapeCode)
        return false;
    if (!IsQuietMode(c))
        ReportError(c, 17, a.dcode, c.input.InputLineNumber, c.input.InputLine, c.out.ApertureFilePath);
    return false;
}

// Maps wheel positions to D codes without collisions: 1-10 give 10-19, 11-12 give 70-71, 13-22
// give 20-29, 23-24 give 72-73, 25-64 give 30-69, and from 65 on the code is the position plus 9,
// up to 9999 for 9990. Positions outside that range fall back to 10.
std::uint32_t AperturePositionToDCode(std::uint32_t p) {
    if (p == 0 || p > 9990)
        return 10;
    if (p <= 10)
        return p + 9;
    if (p <= 12)
        return p + 59;
    if (p <= 22)
        return p + 7;
    if (p <= 24)
        return p + 49;
    if (p <= 64)
        return p + 5;
    return p + 9;
}

// ---- Rotation by quarter turns ----

namespace {

void SwapSizes(Conversion& c) {
    std::swap(Current(c).x, Current(c).y);
}

}  // namespace

// True means that `write` has dealt with the aperture and the caller must not emit it again. False
// means that the sizes now fit an unrotated shape. The angle is compared as it stands, without
// reducing it by full turns.
bool ApplyRotationSwap(Conversion& c, RotatedShapeWriter write) {
    const double r = Current(c).rotation;
    if (r == 0 || r == 180)
        return false;
    if (r == 90 || r == 270) {
        SwapSizes(c);
        return false;
    }
    write(c, r);
    return true;
}

// The result has the opposite sense to ApplyRotationSwap: true means the angle is settled, false
// leaves the rotated shape to the caller. Whole turns and the sign are removed first, so -450
// becomes 90 and swaps.
bool ApplyRotationSwapDegrees(Conversion& c, double angle) {
    const double b = std::fabs(std::fmod(angle, 360.0));
    if (b == 0 || b == 180)
        return true;
    if (b == 90 || b == 270) {
        SwapSizes(c);
        return true;
    }
    return false;
}

// Returns the angle still to be applied: 450 reduces to 90, swaps the sizes and returns 0, while
// 405 returns 45. A half turn is returned as 180.
int ApplyRotationSwapInt(Conversion& c, int angle) {
    if (angle >= 360)
        angle %= 360;
    const int rest = angle % 180;
    if (rest == 90 || rest == -90) {
        SwapSizes(c);
        return 0;
    }
    return angle;
}

// ---- Small helpers ----

double ParseSizeInUnits(const Conversion& c, const char* text, int unitCode) {
    const double v = SafeStrtod(text);
    const bool metric = Metric(c);
    switch (unitCode) {
        case 1:  // in
            return metric ? v * 2.54 : v;
        case 2:  // cm
            return metric ? v : v / 2.54;
        case 3:  // mm
            return metric ? v / 10 : v / 25.4;
        case 4:  // mil
            return metric ? v / 393.7007874015748 : v / 1000;
        default:
            return v;
    }
}

int RoundHalfAway(double v) {
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    // Halves move away from zero: 2.5 gives 3 and -2.5 gives -3.
    const double r = v >= 0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5);
    if (std::isnan(r))
        return 0;
    // The range is checked before the cast, because converting a double that does not fit an int
    // is undefined behaviour.
    if (r <= low)
        return std::numeric_limits<int>::min();
    if (r >= high)
        return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

std::uint32_t WholePart(double v) {
    // Written as a negated comparison so that NaN also gives 0, along with zero and negative
    // values.
    if (!(v > 0))
        return 0;
    if (v >= 4294967295.0)
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(v);
}

// Digits and blanks only: a sign or a decimal point makes the line non-numeric, while an empty
// line counts as numeric.
bool IsNumericLine(const Conversion& c) {
    for (const char* p = c.input.InputLine; *p != '\0' && *p != '\r' && *p != '\n'; ++p) {
        if (!IsAsciiDigit(*p) && !IsBlankSpace(*p))
            return false;
    }
    return true;
}

// ---- The CBDS shape mapper ----

double ReadImpliedDecimal(Conversion& c) {
    LineInput& in = c.input;
    const GerberFormat& format = c.out.CurrentGerberFormat;
    if ((format.flags & GerberLeadingZerosOmitted) != 0) {
        const double v = NextNumber(in);
        return v / std::pow(10.0, static_cast<double>(format.decimalDigits));
    }
    // Trailing zeros omitted: the digits count from the left, so the point goes behind the
    // integer digits. The number is rebuilt in a work buffer and read from there; the reads that
    // follow go on in the rest copied behind it.
    constexpr std::size_t capacity = sizeof c.out.CurrentAperture.word4 - 1;
    // A separate copy is needed because the rebuilt number is written over word4, which may hold
    // the text being read.
    char source[capacity + 1] = {};
    if (in.NumberScanPointer != nullptr) {
        // The text may lie in the work buffer itself (the rest of an earlier number).
        const char* from = SkipToNumber(in.NumberScanPointer);
        const std::size_t length = std::min(std::strlen(from), capacity);
        std::memcpy(source, from, length);
        source[length] = '\0';
    }
    char* buffer = c.out.CurrentAperture.word4;
    const char* p = source;
    std::size_t n = 0;
    bool pointWritten = false;
    if (format.integerDigits == 0) {
        buffer[n++] = '.';
        pointWritten = true;
    }
    for (std::size_t digits = 0; !pointWritten && IsAsciiDigit(*p) && digits < 49;) {
        buffer[n++] = *p++;
        if (++digits == format.integerDigits) {
            buffer[n++] = '.';
            pointWritten = true;
        }
    }
    // The rest goes behind the number also when it had fewer digits than the integer digits, so
    // that a second size still follows the first.
    while (*p != '\0' && n < capacity)
        buffer[n++] = *p++;
    buffer[n] = '\0';
    const char* end = buffer;
    const double v = StrToD(buffer, &end);
    // From here on the scan pointer lies inside word4, so the next size must be read before that
    // buffer is reused or cleared.
    in.NumberScanPointer = buffer + (end - buffer);
    return v;
}

void EmitCbdsShape(Conversion& c) {
    // The position of a word is the case number in the switch below, so the two must be changed
    // together.
    static constexpr const char* words[] = {"CIR", "SQU", "REC", "EMP", "TAR", "DON", "ISO"};
    Aperture& a = Current(c);
    if (char* dash = std::strchr(a.shapeWord, '-'); dash != nullptr)
        std::memmove(a.shapeWord, dash + 1, std::strlen(dash + 1) + 1);
    a.x = ReadImpliedDecimal(c);
    a.y = ReadImpliedDecimal(c);
    const int index = FindStringNoCaseN(a.shapeWord, words, 3);
    if (index < 0) {
        ReportUnrecognizedShape(c);
        EmitCustomByName(c);
        return;
    }
    ++c.out.RecognizedApertureCount;
    switch (index) {
        case 0:  // CIR
            a.y = 0;
            EmitShapeKeepY(c, ApertureShapeCode::Circle);
            break;
        case 1:  // SQU
        case 2:  // REC
            if (a.y == a.x) {
                a.y = 0;
                EmitShapeKeepY(c, ApertureShapeCode::Square);
            } else if (a.y == 0) {
                EmitShapeKeepY(c, ApertureShapeCode::Square);
            } else {
                EmitShapeKeepY(c, ApertureShapeCode::Rectangle);
            }
            break;
        case 3:  // EMP: an empty position of the wheel
            // Takes back the count made just above the switch; no line is written.
            UncountRecognized(c);
            break;
        case 4:  // TAR
            EmitTarget(c);
            break;
        case 5:  // DON
            // The second size is kept for this circle, except when it equals the first.
            if (a.y == a.x)
                a.y = 0;
            EmitShapeKeepY(c, ApertureShapeCode::Circle);
            break;
        default:  // ISO
            // Turns the minimum gap rule on, and it stays on for later thermals too.
            c.emit.SkipThermalGapRule = 0;
            // Both the inner size and the gap derive from x, still unscaled because EmitThermal
            // applies the scale: an x of 100 gives 80 and a gap of 10.
            a.y = 0.8 * a.x;
            EmitThermal(c, 0.1 * a.x, 45);
            break;
    }
}

}  // namespace kestrovane
