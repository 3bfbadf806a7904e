/*
 * Turns aperture shapes that need more than a plain standard aperture into Gerber aperture macros,
 * and chooses for the shape words of an aperture list between a standard shape, a macro file and a
 * named custom. The macro emitters scale the sizes of the current aperture, write one macro into
 * its own numbered file and record that file in the environment output. They return false in quiet
 * mode or on a file error, and the shape mapper then falls back to a custom named after the sizes.
 * The writer class and the primitive functions below them build macro bodies from circles, thick
 * lines and outlines, passing most points through TransformPoint. The mapper edits the current
 * aperture in place, swapping x and y or moving the hole into y, so the order of its steps
 * matters.
 */
#include "conversion/macros.h"

#include <fmt/printf.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

#include "conversion/emitters.h"
#include "conversion/environment_file.h"
#include "conversion/errors.h"
#include "support/folders.h"
#include "support/line_input.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

constexpr double DegreesToRadians = 0.017453292519943295;
// The name of a macro file in its custom record is cut to this length.
constexpr std::size_t MacroNameLength = 32;

// The reference is to the live aperture of the output state, so a swap or an assignment made
// through it is seen by whatever emits the aperture later.
Aperture& Current(Conversion& c) {
    return c.out.CurrentAperture;
}

bool Metric(const Conversion& c) {
    return c.out.CurrentGerberFormat.IsMetric();
}

// 'I' for inches; the metric bit (4) turns it into 'M'.
char UnitLetter(const Conversion& c) {
    // 'I' is 0x49, and setting bit 0x04 gives 0x4D, which is 'M'. This holds only while
    // GerberMetric is the bit 4.
    return static_cast<char>('I' | (c.out.CurrentGerberFormat.flags & GerberMetric));
}

// A size of the list as a macro value: in inches, or millimetres for metric output.
double MacroScale(const Conversion& c) {
    return c.units.UnitsScale * (Metric(c) ? 10.0 : 1.0);
}

// The diameter of the corner circles of rounded rectangles: the same length in both units.
double CornerDiameter(const Conversion& c) {
    return Metric(c) ? 0.2032 : 0.008;
}

// Gerber exposure: 1 adds material, 0 erases what earlier primitives of the same macro have drawn.
// A clear primitive must therefore follow the body it cuts.
int Exposure(bool clear) {
    return clear ? 0 : 1;
}

// Writes a macro of fixed text into its own file and records it. False when the file could not
// be opened or written.
template <typename Write>
bool EmitFixedMacro(Conversion& c, Write write) {
    // The macro number is used up only in FinishMacroFile, after a good close. If opening or
    // closing fails, the next macro tries the same file name again.
    std::string path;
    std::unique_ptr<OutputFile> file;
    if (!OpenMacroFile(c, path, file))
        return false;
    write(*file);
    return FinishMacroFile(c, path, std::move(file));
}

// The rotated shapes: a fresh writer for one macro, numbered 1, in a file of its own.
template <typename Write>
bool EmitRotatedMacro(Conversion& c, double rotation, Write write) {
    if (IsQuietMode(c))
        return false;
    std::string path;
    std::unique_ptr<OutputFile> file;
    if (!OpenMacroFile(c, path, file))
        return false;
    ApertureMacroWriter writer(file.get());
    writer.m_metric = Metric(c) ? 1 : 0;
    // The rotation travels in the options, so the writer turns each point as it is written and the
    // shape callbacks need to know only the scaled width and height.
    writer.m_options.m_rotation = rotation;
    const Aperture& a = Current(c);
    const double s = MacroScale(c);
    write(writer, a.x * s, a.y * s);
    return FinishMacroFile(c, path, std::move(file));
}

}  // namespace

// ---- Macro files of a conversion ----

bool OpenMacroFile(Conversion& c, std::string& path, std::unique_ptr<OutputFile>& file) {
    // Whatever the caller held is closed first, so file is null on both failing returns. Quiet
    // mode fails without an error message, while a failed open reports error 21.
    file.reset();
    if (IsQuietMode(c))
        return false;
    path = "_macro_";
    // An existing folder, or one that cannot be made, is no error here: the open decides.
    CreateFolderTree(path);
    // The path is relative to the working folder. With NextCustomNumber at 12 it becomes
    // _macro_\12.mac, and FinishMacroFile later records that same number.
    path += fmt::sprintf("\\%u.mac", c.out.NextCustomNumber);
    file = OutputFile::Open(path);
    if (file == nullptr) {
        ReportError(c, 21);
        return false;
    }
    return true;
}

bool FinishMacroFile(Conversion& c, const std::string& path, std::unique_ptr<OutputFile> file) {
    // Close is tested because buffered text may fail to reach the disk only at that point. Nothing
    // is recorded and no number is spent for a file that did not close properly.
    if (file == nullptr || !file->Close()) {
        ReportError(c, 21);
        return false;
    }
    // The record takes the number before the increment, matching the file name. A path from
    // OpenMacroFile has at most 22 characters (8 for the folder and separator, 10 digits, 4 for
    // the ending), so the cut to 32 leaves it whole.
    const std::uint32_t number = c.out.NextCustomNumber++;
    WriteEnvironmentLine(c, "%u 14 0 %d %s 0 0 \n", Current(c).dcode, static_cast<int>(number),
                         std::string_view(path).substr(0, MacroNameLength));
    return true;
}

// A bullet is a rectangle with one round end: the rectangle is shortened by half the thickness and
// shifted to the flat end, and a circle as wide as the thickness closes the other.
bool EmitBulletMacro(Conversion& c, int angle) {
    if (IsQuietMode(c))
        return false;
    const Aperture& a = Current(c);
    const double s = MacroScale(c);
    const double w = a.x * s;
    const double h = a.y * s;
    // 0 to 3 are quarter turns already; larger values are degrees.
    const int q = angle <= 3 ? angle : angle / 90;
    double rw = 0, rh = 0, rx = 0, ry = 0, d = 0, dx = 0, dy = 0;
    switch (q) {
        case 0:
            // With w = 4 and h = 2 the rectangle is 3 by 2, centred at x = -0.5, and covers -2 to
            // 1. The circle of diameter 2 at x = 1 carries the shape on to 2, so the total width
            // is still 4.
            rw = w - h / 2, rh = h, rx = -h / 4, ry = 0;
            d = h, dx = w / 2 - h / 2, dy = 0;
            break;
        case 1:
            rw = w, rh = h - w / 2, rx = 0, ry = -w / 4;
            d = w, dx = 0, dy = h / 2 - w / 2;
            break;
        case 2:
            rw = w - h / 2, rh = h, rx = h / 4, ry = 0;
            d = h, dx = h / 2 - w / 2, dy = 0;
            break;
        default:
            rw = w, rh = h - w / 2, rx = 0, ry = w / 4;
            d = w, dx = 0, dy = w / 2 - h / 2;
            break;
    }
    const char letter = UnitLetter(c);
    return EmitFixedMacro(c, [&](OutputFile& out) {
        out.Write(fmt::sprintf("%%AM%cBullet", letter));
        out.Write(fmt::sprintf("*\n21,1,%g,%g,%g,%g,0*\n", rw, rh, rx, ry));
        out.Write(fmt::sprintf("1,1,%g,%g,%g*%%\n", d, dx, dy));
    });
}

// The hole centre and the rotation both refer to the macro origin. The same angle is given to body
// and hole, so an offset hole swings round with the rectangle.
bool EmitRectangleWithHoleMacro(Conversion& c, double holeX, double holeY, double rotation) {
    if (IsQuietMode(c))
        return false;
    const Aperture& a = Current(c);
    const double s = MacroScale(c);
    const bool metric = Metric(c);
    return EmitFixedMacro(c, [&](OutputFile& out) {
        // The name is spelled as the files that the host reads have always spelled it.
        out.Write(fmt::sprintf(metric ? "%%AMMRecangleWithHole*\n21,1,%g,%g,0,0,%g*\n"
                                      : "%%AMIRecangleWithHole*\n21,1,%g,%g,0,0,%g*\n",
                               a.x * s, a.y * s, rotation));
        // Exposure 0 cuts the hole, so this line has to come after the rectangle.
        out.Write(fmt::sprintf("1,0,%g,%g,%g,%g*%%\n", a.z * s, holeX * s, holeY * s, rotation));
    });
}

bool EmitRoundedRectWithHoleMacro(Conversion& c, double holeX, double holeY, double rotation) {
    if (IsQuietMode(c))
        return false;
    const Aperture& a = Current(c);
    const double s = MacroScale(c);
    const double d = CornerDiameter(c);
    const double w = a.x * s, h = a.y * s, z = a.z * s;
    const double hx = holeX * s, hy = holeY * s;
    // Centres of the corner circles. For w = 1, h = 0.5 and d = 0.008 they lie at 0.496 and 0.246,
    // so each circle just touches the outer edges at 0.5 and 0.25.
    const double cx = (w - d) / 2, cy = (h - d) / 2;
    const char letter = UnitLetter(c);
    return EmitFixedMacro(c, [&](OutputFile& out) {
        // Two overlapping bars, one narrower by d and one lower by d, leave just the four corners
        // open for the circles. The hole is written last so that it cuts through both bars.
        out.Write(fmt::sprintf("%%AM%cRoundedRectangleWithHole*\n21,1,%g,%g,0,0,%g*\n", letter, w - d, h,
                               rotation));
        out.Write(fmt::sprintf("21,1,%g,%g,0,0,%g*\n", w, h - d, rotation));
        const double centres[4][2] = {{cx, cy}, {-cx, cy}, {cx, -cy}, {-cx, -cy}};
        for (const auto& centre : centres)
            out.Write(fmt::sprintf("1,1,%g,%g,%g,%g*\n", d, centre[0], centre[1], rotation));
        out.Write(fmt::sprintf("1,0,%g,%g,%g,%g*%%\n", z, hx, hy, rotation));
    });
}

bool EmitRotatedObroundMacro(Conversion& c, double rotation) {
    return EmitRotatedMacro(c, rotation, [](ApertureMacroWriter& writer, double w, double h) {
        // D-code 0 makes EndMacro stop after the macro body: no %ADD line goes into the macro
        // file. The same holds for the two rotated shapes below.
        writer.WriteObround(0, 0, 0, w, h, false, writer.m_options);
    });
}

bool EmitRotatedRectangleMacro(Conversion& c, double rotation) {
    return EmitRotatedMacro(c, rotation, [](ApertureMacroWriter& writer, double w, double h) {
        writer.WriteRectangle(0, w, h, writer.m_options);
    });
}

bool EmitRotatedRoundedRectMacro(Conversion& c, double rotation) {
    // The corner radius is fixed; a third size of the list is not used.
    const double radius = Metric(c) ? 0.2032 : 0.008;
    return EmitRotatedMacro(c, rotation, [radius](ApertureMacroWriter& writer, double w, double h) {
        writer.WriteRoundedRectangle(0, w, h, radius, writer.m_options);
    });
}

// ---- The Tango shape mapper ----

namespace {

// Both sides come from x, because the caller has already overwritten y with the hole diameter.
// Calling this before that move would cut a hole as large as the square.
bool EmitSquareWithHoleOffsetMacro(Conversion& c, double angle, double offsetX, double offsetY) {
    const Aperture& a = Current(c);
    const double s = MacroScale(c);
    const bool metric = Metric(c);
    return EmitFixedMacro(c, [&](OutputFile& out) {
        out.Write(fmt::sprintf(metric ? "%%AMMSquareWithHoleOffset*\n21,1,%g,%g,0,0,%g*\n"
                                      : "%%AMISquareWithHoleOffset*\n21,1,%g,%g,0,0,%g*\n",
                               a.x * s, a.x * s, angle));
        // The hole diameter has been moved into y.
        out.Write(fmt::sprintf("1,0,%g,%g,%g,%g*%%\n", a.y * s, offsetX * s, offsetY * s, angle));
    });
}

// Expects the hole diameter in y, as the square does. The circle at the origin is drawn first and
// the offset hole is then erased from it.
bool EmitCircleWithHoleOffsetMacro(Conversion& c, double offsetX, double offsetY) {
    const Aperture& a = Current(c);
    const double s = MacroScale(c);
    const bool metric = Metric(c);
    return EmitFixedMacro(c, [&](OutputFile& out) {
        out.Write(fmt::sprintf(metric ? "%%AMMCircleWithHoleOffset*\n1,1,%g,0,0*\n"
                                      : "%%AMICircleWithHoleOffset*\n1,1,%g,0,0*\n",
                               a.x * s));
        out.Write(fmt::sprintf("1,0,%g,%g,%g*%%\n", a.y * s, offsetX * s, offsetY * s));
    });
}

bool EmitObroundWithHoleMacro(Conversion& c, double angle, double offsetX, double offsetY) {
    const Aperture& a = Current(c);
    const double s = MacroScale(c);
    const double w = a.x * s, h = a.y * s;
    double bodyW = 0, bodyH = 0, d = 0, dx = 0, dy = 0;
    // The straight part is the longer side less the shorter one, with a circle on each end. For w
    // = 3 and h = 1 the body is 2 by 1 and the circles of diameter 1 sit at x = 1 and x = -1.
    if (w >= h) {
        bodyW = w - h, bodyH = h, d = h, dx = (w - h) / 2, dy = 0;
    } else {
        bodyW = w, bodyH = h - w, d = w, dx = 0, dy = (h - w) / 2;
    }
    const char letter = UnitLetter(c);
    return EmitFixedMacro(c, [&](OutputFile& out) {
        out.Write(fmt::sprintf("%%AM%cObroundWithHole*\n21,1,%g,%g,0,0,%g*\n", letter, bodyW, bodyH, angle));
        out.Write(fmt::sprintf("1,1,%g,%g,%g,%g*\n", d, dx, dy, angle));
        out.Write(fmt::sprintf("1,1,%g,%g,%g,%g*\n", d, -dx, -dy, angle));
        // Unlike the square and circle macros, this one finds the hole still in z, since y is
        // needed as the second size of the obround.
        out.Write(fmt::sprintf("1,0,%g,%g,%g,%g*%%\n", a.z * s, offsetX * s, offsetY * s, angle));
    });
}

bool HasOffset(double offsetX, double offsetY) {
    return offsetX != 0 || offsetY != 0;
}

bool IsOddQuarterTurn(double angle) {
    // True for 90, -90, 270 and 450, false for 0 and 180. The comparison is exact, so an angle
    // such as 90.001 counts as a free rotation.
    return std::fmod(std::fabs(angle), 180.0) == 90.0;
}

}  // namespace

// Returns the rotation that is still to be applied. An odd quarter turn is used up by swapping the
// sizes and gives 0; any other angle comes back unchanged. Calling it twice with the same 90
// degrees would swap the sizes back.
double ApplyQuarterTurn(Conversion& c, double angle) {
    if (IsOddQuarterTurn(angle)) {
        std::swap(Current(c).x, Current(c).y);
        return 0;
    }
    return angle;
}

void ApplyRoundedRectRotation(Conversion& c, double angle, double offsetX, double offsetY) {
    Aperture& a = Current(c);
    // With a hole the angle goes into the macro and the sizes are not swapped, because the macro
    // turns body and hole together. Swapping here as well would turn the body twice.
    if (a.z != 0) {
        if (!EmitRoundedRectWithHoleMacro(c, offsetX, offsetY, angle))
            EmitCustomBySize(c);
        return;
    }
    if (IsOddQuarterTurn(angle)) {
        std::swap(a.x, a.y);
        angle = 0;
    }
    // Without a hole, an angle that the swap could not absorb is carried by a custom aperture
    // whose name gets the angle rounded to whole degrees.
    if (angle != 0) {
        EmitCustomByNameRotated(c, RoundHalfAway(angle));
        return;
    }
    EmitRoundedRectScaled(c);  // corner radius 0
}

// The fallback for a shape that was counted as recognized but could not be written, so the count
// is corrected here. Callers must not have undone that count already.
void EmitCustomBySize(Conversion& c) {
    ReportUnrecognizedShape(c);
    UncountRecognized(c);
    Aperture& a = Current(c);
    BlanksToUnderscores(a.shapeWord);
    // The sizes are the unscaled list values as they stand now, after any swap or move of the
    // hole. A shape word ROUNDED with 60, 40 and 0 gives ROUNDED-60X40X0. With MapUnrecognized at
    // 0 no aperture is written.
    if (c.emit.MapUnrecognized != 0)
        EmitCustomNamed(c, std::string_view(fmt::sprintf("%s-%gX%gX%g", a.shapeWord, a.x, a.y, a.z)));
}

// Maps one aperture of the list by the first two letters of its shape word. On entry x and y are
// the sizes and z the hole, except that a thermal reads them as outer size, inner size and gap.
// Each branch ends in a standard shape, a macro or a custom.
void EmitHoleOffsetMacro(Conversion& c, double angle, double offsetX, double offsetY, std::uint32_t spokes) {
    static constexpr const char* words[] = {"El", "Ov", "Rd", "Sq", "Ta", "Th", "RO", "Re",
                                            "Mo", "MH", "TG", "CI", "RR", "Mt", "Dr"};
    // The enumerators are the indexes of the words above, so both lists must keep the same order
    // and length.
    enum { El, Ov, Rd, Sq, Ta, Th, RO, Re, Mo, MH, TG, CI, RR, Mt, Dr };
    Aperture& a = Current(c);
    const int word = FindStringNoCaseN(a.shapeWord, words, 2);
    if (word < 0) {
        ReportUnrecognizedShape(c);
    } else {
        ++c.out.RecognizedApertureCount;
    }
    // The aperture was counted before its D-code was checked. When the D-code is refused, the
    // count that was raised is taken back, so the totals cover accepted apertures only.
    if (!ValidateDCode(c, true)) {
        if (word < 0) {
            --c.out.UnrecognizedApertureCount;
        } else {
            UncountRecognized(c);
        }
        return;
    }
    const bool quiet = IsQuietMode(c);
    // "RO" is also the beginning of ROUNDED, a rounded rectangle.
    const bool rounded = std::strlen(a.shapeWord) >= 7 && UpperAscii(a.shapeWord[5]) == 'E' &&
                         UpperAscii(a.shapeWord[6]) == 'D';
    if (word < 0) {
        BlanksToUnderscores(a.shapeWord);
        EmitCustomByNameRotated(c, RoundHalfAway(angle));
    } else if (word == Rd || word == RR || (word == RO && rounded)) {
        ApplyRoundedRectRotation(c, angle, offsetX, offsetY);
    } else if (word == Sq || word == Re) {
        // The turn comes before the comparison and the emitters below, which read x and y already
        // swapped. For a square the swap changes nothing.
        const double turned = ApplyQuarterTurn(c, angle);
        if (a.y == a.x) {
            a.y = a.z;  // the hole
            // z still holds the hole after the move, so it can be tested here. A macro is needed
            // only for a hole off the centre; a centred one goes out with the standard square,
            // which has the hole in y.
            if (a.z != 0 && HasOffset(offsetX, offsetY)) {
                if (quiet || !EmitSquareWithHoleOffsetMacro(c, turned, offsetX, offsetY))
                    EmitCustomBySize(c);
            } else {
                EmitShapeKeepY(c, ApertureShapeCode::Square);
            }
        } else if (a.z != 0) {
            // No separate quiet test is needed: the emitter returns false in quiet mode and the
            // fallback takes over.
            if (!EmitRectangleWithHoleMacro(c, offsetX, offsetY, turned))
                EmitCustomBySize(c);
        } else if (turned != 0) {
            EmitCustomByNameRotated(c, RoundHalfAway(turned));
        } else {
            EmitShapeKeepY(c, ApertureShapeCode::Rectangle);
        }
    } else if (word == Ta || word == TG) {
        EmitTarget(c);
    } else if (word == Th) {
        double gap = 0;
        if (a.x == a.y) {
            // Equal sizes mean that the list gave only an outer size, so z is read as the inner
            // one. For x = 100 and z = 0 the inner size becomes 80 and the gap 10.
            a.y = a.z != 0 ? a.z : 0.8 * a.x;
            gap = 0.1 * a.x;
            c.emit.SkipThermalGapRule = 0;
        } else if (a.z == 0) {
            gap = 0.1 * a.x;
            c.emit.SkipThermalGapRule = 0;
        } else {
            // Three separate sizes: y is the inner size and z the gap itself. The flag is set to 1
            // only for such a given gap, and the other two branches must clear it, since it lives
            // in the shared emitter state.
            gap = a.z;
            c.emit.SkipThermalGapRule = 1;
        }
        // Zero stands for "not given": the defaults are four spokes at 45 degrees, so an angle of
        // 0 also becomes 45.
        const std::uint32_t count = spokes != 0 ? spokes : 4;
        const double spokeAngle = angle != 0 ? angle : 45;
        EmitThermalSpokes(c, gap, count, static_cast<std::uint32_t>(RoundHalfAway(spokeAngle)));
    } else if (a.x == a.y) {
        // Round: El, Ov, Mo, MH, CI, Mt, Dr, and RO when it is not ROUNDED.
        a.y = a.z;
        if (a.z != 0 && HasOffset(offsetX, offsetY)) {
            if (quiet || !EmitCircleWithHoleOffsetMacro(c, offsetX, offsetY))
                EmitCustomBySize(c);
        } else {
            EmitShapeKeepY(c, ApertureShapeCode::Circle);
        }
    } else if (a.z == 0) {
        ApplyQuarterTurn(c, angle);
        EmitShapeKeepY(c, ApertureShapeCode::Obround);
    } else if (quiet || !EmitObroundWithHoleMacro(c, angle, offsetX, offsetY)) {
        EmitCustomBySize(c);
    }
}

// ---- Points ----

void TransformPoint(double x, double y, double& xOut, double& yOut, const CApertureOptions& options) {
    // A mirror acts either before or after the rotation, and the order changes the result. Take
    // (1, 0), a mirror in X and 90 degrees: mirrored first it ends at (0, -1), mirrored last at
    // (0, 1).
    double x1 = options.m_mirrorX != 0 && options.m_mirrorXBeforeRotation != 0 ? -x : x;
    double y1 = options.m_mirrorY != 0 && options.m_mirrorYBeforeRotation != 0 ? -y : y;
    if (options.m_rotation != 0)
        RotatePointDegrees(x1, y1, options.m_rotation);
    xOut = options.m_mirrorX != 0 && options.m_mirrorXBeforeRotation == 0 ? -x1 : x1;
    yOut = options.m_mirrorY != 0 && options.m_mirrorYBeforeRotation == 0 ? -y1 : y1;
}

void RotatePoint(double& x, double& y, double radians) {
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    // Both results are computed before either argument is overwritten, since each needs the old x
    // and y. Positive angles turn counterclockwise: (1, 0) by a quarter turn gives (0, 1).
    const double x2 = x * cosine - y * sine;
    const double y2 = y * cosine + x * sine;
    x = x2;
    y = y2;
}

void RotatePointDegrees(double& x, double& y, double degrees) {
    RotatePoint(x, y, degrees * DegreesToRadians);
}

void TransformPointRounded(int x, int y, int& xOut, int& yOut, const CApertureOptions& options) {
    double fx = 0;
    double fy = 0;
    // The mirrors and the rotation run in floating point and only the final point is rounded, so
    // no rounding error is turned or added up.
    TransformPoint(x, y, fx, fy, options);
    xOut = RoundHalfAway(fx);
    yOut = RoundHalfAway(fy);
}

// Moves a point given for quadrant 1 into the wanted quadrant, counted counterclockwise. Quadrant
// 1 and numbers outside 2 to 4 leave it unchanged.
void FlipQuadrantSigns(int quadrant, double& x, double& y) {
    switch (quadrant) {
        case 2:
            x = -x;
            break;
        case 3:
            x = -x;
            y = -y;
            break;
        case 4:
            y = -y;
            break;
        default:
            break;
    }
}

// ---- Primitives ----

void WriteMacroCircle(OutputFile& out, double cx, double cy, double diameter, bool clear,
                      const CApertureOptions& options) {
    double x = 0, y = 0;
    // Only the centre is transformed, as a circle looks the same under rotation and mirroring. No
    // rotation field is written.
    TransformPoint(cx, cy, x, y, options);
    out.Write(fmt::sprintf("1,%d,%g,%g,%g*\n", Exposure(clear), diameter, x, y));
}

void WriteMacroRectangle(OutputFile& out, bool clear, double cx, double cy, double width, double height,
                         const CApertureOptions& options) {
    // An empty rectangle writes nothing. The obround and rounded shapes rely on this when one of
    // their bars shrinks to zero.
    if (width == 0 || height == 0)
        return;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The rectangle is drawn as a thick line between the middles of its left and right sides, with
    // the height as line width. Transforming the two ends turns the whole bar, which is why the
    // rotation field is 0. A 4 by 2 bar turned by 90 degrees runs from about (0, 2) to (0, -2),
    // still 2 wide.
    TransformPoint(cx + width / 2, cy, x1, y1, options);
    TransformPoint(cx - width / 2, cy, x2, y2, options);
    out.Write(fmt::sprintf("20,%d,%g,%g,%g,%g,%g,0*\n", Exposure(clear), height, x1, y1, x2, y2));
}

void WriteMacroLine(OutputFile& out, bool clear, double x1, double y1, double x2, double y2, double width,
                    double rotation) {
    // The end points are written untransformed and the rotation is left to the primitive. Points
    // that have been through TransformPoint would be turned twice if a rotation were passed too.
    out.Write(fmt::sprintf("2,%d,%g,%g,%g,%g,%g,%g*\n", Exposure(clear), width, x1, y1, x2, y2, rotation));
}

void WriteMacroObround(OutputFile& out, double cx, double cy, double width, double height, bool clear,
                       const CApertureOptions& options) {
    if (width == height) {
        WriteMacroCircle(out, cx, cy, width, clear, options);
    } else if (width > height) {
        // The circle centres lie half the straight length from the middle. A 3 by 1 obround gets a
        // 2 by 1 bar and circles at cx + 1 and cx - 1.
        const double offset = (width - height) / 2;
        WriteMacroRectangle(out, clear, cx, cy, width - height, height, options);
        WriteMacroCircle(out, cx + offset, cy, height, clear, options);
        WriteMacroCircle(out, cx - offset, cy, height, clear, options);
    } else {
        const double offset = (height - width) / 2;
        WriteMacroRectangle(out, clear, cx, cy, width, height - width, options);
        WriteMacroCircle(out, cx, cy + offset, width, clear, options);
        WriteMacroCircle(out, cx, cy - offset, width, clear, options);
    }
}

// Repeats one obround at the four sign combinations of (cx, cy). With equal width and height, as
// WriteRoundedRectangle passes them, each one becomes a single circle.
void WriteMacroCornerCircles(OutputFile& out, double cx, double cy, double width, double height, bool clear,
                             const CApertureOptions& options) {
    WriteMacroObround(out, cx, cy, width, height, clear, options);
    WriteMacroObround(out, -cx, cy, width, height, clear, options);
    WriteMacroObround(out, -cx, -cy, width, height, clear, options);
    WriteMacroObround(out, cx, -cy, width, height, clear, options);
}

void WriteMacroOctagonOutline(OutputFile& out, double a, double b, double c, double e,
                              const CApertureOptions& options) {
    // a and b are half the width and half the height; c is the x of the corners on the top and
    // bottom edges, and e the y of those on the sides. The points run counterclockwise from the
    // right side.
    const double points[8][2] = {{a, e}, {c, b}, {-c, b}, {-a, e}, {-a, -e}, {-c, -b}, {c, -b}, {a, -e}};
    std::string line = "4,1,8";
    for (const auto& point : points) {
        double x = 0, y = 0;
        TransformPoint(point[0], point[1], x, y, options);
        line += fmt::sprintf(",%g,%g", x, y);
    }
    line += ",0*\n";
    out.Write(line);
}

void WriteMacroPoint(OutputFile& out, int quadrant, double x, double y, const CApertureOptions& options) {
    // The quadrant is chosen in the unrotated frame, so the signs must be flipped before the
    // options turn the point.
    FlipQuadrantSigns(quadrant, x, y);
    double tx = 0, ty = 0;
    TransformPoint(x, y, tx, ty, options);
    out.Write(fmt::sprintf(",%g,%g", tx, ty));
}

// Fills one quarter of a w by h body: kind 0 a square corner, kind 1 the circle of a round corner,
// any other kind a corner cut off at r. Sizes are for quadrant 1; the flip places the piece.
void WriteMacroQuadrantPiece(OutputFile& out, int quadrant, int kind, double w, double h, double r,
                             const CApertureOptions& options) {
    if (kind == 0) {
        double cx = w / 4, cy = h / 4;
        FlipQuadrantSigns(quadrant, cx, cy);
        WriteMacroRectangle(out, false, cx, cy, w / 2, h / 2, options);
        return;
    }
    if (kind == 1) {
        // The circle touches both outer edges. For w = 4, h = 2 and r = 0.5 its centre is (1.5,
        // 0.5) and its diameter 1, reaching x = 2 and y = 1.
        double cx = w / 2 - r, cy = h / 2 - r;
        FlipQuadrantSigns(quadrant, cx, cy);
        WriteMacroCircle(out, cx, cy, 2 * r, false, options);
        return;
    }
    out.Write("4,1,5");
    // Five edges need six points, as the outline returns to the origin. With w = 4, h = 2 and r =
    // 0.5 the cut runs from (2, 0.5) to (1.5, 1).
    const double points[6][2] = {{0, 0},     {w / 2, 0}, {w / 2, h / 2 - r}, {w / 2 - r, h / 2},
                                 {0, h / 2}, {0, 0}};
    for (const auto& point : points)
        WriteMacroPoint(out, quadrant, point[0], point[1], options);
    out.Write(",0*\n");
}

// ---- The general macro writer ----

void ApertureMacroWriter::BeginMacro() {
    // The percent sign opened here is closed by EndMacro, so each shape method has to call both,
    // with only primitives in between. For inches and number 1 the line is %AMIMAC1*.
    if (m_output != nullptr)
        m_output->Write(fmt::sprintf("%%AM%cMAC%u*\n", UnitLetter(), m_nextNumber));
}

void ApertureMacroWriter::EndMacro(int dcode) {
    if (m_output != nullptr)
        m_output->Write("%\n");
    // With D-code 0 the macro is written but not assigned to an aperture, and the number stays the
    // same. A further macro from this writer would then reuse the name.
    if (dcode == 0)
        return;
    if (m_output != nullptr)
        m_output->Write(fmt::sprintf("%%ADD%d%cMAC%u*%%\n", dcode, UnitLetter(), m_nextNumber));
    // The number rises even when there is no output, but only after the %ADD line has used it,
    // since that line must name the macro just closed.
    ++m_nextNumber;
}

void ApertureMacroWriter::WriteSquare(int dcode, double size, double hole, const CApertureOptions& options) {
    BeginMacro();
    if (m_output != nullptr) {
        WriteMacroRectangle(*m_output, false, 0, 0, size, size, options);
        // A hole of 0.000001 or less counts as none, which keeps a rounding remainder from
        // becoming a clear primitive. The square-hole variant uses the same limit.
        if (hole > 0.000001)
            WriteMacroCircle(*m_output, 0, 0, hole, true, options);
    }
    EndMacro(dcode);
}

void ApertureMacroWriter::WriteSquareWithSquareHole(int dcode, double size, double hole,
                                                    const CApertureOptions& options) {
    BeginMacro();
    if (m_output != nullptr) {
        WriteMacroRectangle(*m_output, false, 0, 0, size, size, options);
        if (hole > 0.000001)
            WriteMacroRectangle(*m_output, true, 0, 0, hole, hole, options);
    }
    EndMacro(dcode);
}

void ApertureMacroWriter::WriteRectangle(int dcode, double width, double height,
                                         const CApertureOptions& options) {
    BeginMacro();
    if (m_output != nullptr)
        WriteMacroRectangle(*m_output, false, 0, 0, width, height, options);
    EndMacro(dcode);
}

// Draws the body by kind and then its openings. Kinds 1, 2, 4 and 5 cut spokes out of a ring or
// frame; kinds 3 and 6 skip the switch's bodies and build their shape from four bars.
void ApertureMacroWriter::WriteThermal(int dcode, double outer, double inner, double angle, double spokeWidth,
                                       int spokes, double gap, int kind, const CApertureOptions& options) {
    BeginMacro();
    if (m_output != nullptr) {
        OutputFile& out = *m_output;
        const double a = outer;
        const double b = inner;
        switch (kind) {
            case 1:
                WriteMacroCircle(out, 0, 0, a, false, options);
                WriteMacroCircle(out, 0, 0, b, true, options);
                break;
            case 2:
                WriteMacroRectangle(out, false, 0, 0, a, a, options);
                WriteMacroRectangle(out, true, 0, 0, b, b, options);
                break;
            case 4:
                WriteMacroRectangle(out, false, 0, 0, a, a, options);
                WriteMacroCircle(out, 0, 0, b, true, options);
                break;
            case 5:
                WriteMacroRectangle(out, false, 0, 0, a, b, options);
                // The gap is taken off the whole width and height, so each wall is half of it.
                // With a = 10, b = 6 and gap = 2 the opening is 8 by 4 and the walls are 1 thick.
                WriteMacroRectangle(out, true, 0, 0, a - gap, b - gap, options);
                break;
            default:
                break;
        }
        if (kind != 3 && kind != 6) {
            // Spokes: clear lines from the centre out past the body.
            double t = angle * std::numbers::pi / 180;
            const double step = 2 * std::numbers::pi / spokes;
            // The corners of a square of side a lie 0.71 a from the centre. A reach of 1.41 a
            // passes them at any angle, so no sliver of the body is left at the end of a spoke.
            const double r = std::sqrt(2.0) * a;
            for (int i = 0; i < spokes; ++i) {
                double px = 0, py = 0;
                // Only the outer end is transformed, because the inner one is the origin, which
                // neither rotation nor mirroring moves.
                TransformPoint(r * std::cos(t), r * std::sin(t), px, py, options);
                out.Write(fmt::sprintf("2,0,%g,0,0,%g,%g,0*\n", spokeWidth, px, py));
                t += step;
            }
        } else {
            // Four exposed bars around an open centre.
            const double side = kind == 3 ? a : b;
            const double g = kind == 3 ? (a - b) / 2 : gap;
            // Puts the upright bars half of g inside the outer edge. For kind 3 with a = 10 and b
            // = 8, g is 1 and x3 is 4.5.
            const double x3 = (a - g) / 2;
            const double y2 = (side - g) / 2;
            const double u = a / 2 - spokeWidth;
            const double v = side / 2 - spokeWidth;
            const double rotation = options.m_rotation;
            WriteMacroLine(out, false, x3, y2, x3, -y2, spokeWidth, rotation);
            WriteMacroLine(out, false, u, v, -u, v, spokeWidth, rotation);
            WriteMacroLine(out, false, -x3, y2, -x3, -y2, spokeWidth, rotation);
            WriteMacroLine(out, false, u, -v, -u, -v, spokeWidth, rotation);
        }
    }
    EndMacro(dcode);
}

void ApertureMacroWriter::WriteOctagonOutline(int dcode, double a, double b, double c, double e,
                                              const CApertureOptions& options) {
    BeginMacro();
    if (m_output != nullptr)
        WriteMacroOctagonOutline(*m_output, a, b, c, e, options);
    EndMacro(dcode);
}

void ApertureMacroWriter::WriteOctagon(int dcode, double size, const CApertureOptions& options) {
    const double h = size / 2;
    // Half the side of a regular octagon, about 0.414 h. For size 2 the corners are (1, 0.414) and
    // (0.414, 1) with their mirror images, and all sides are about 0.83 long.
    const double q = h * std::sqrt(2.0) / (std::sqrt(2.0) + 2);
    WriteOctagonOutline(dcode, h, h, q, q, options);
}

void ApertureMacroWriter::WriteObround(int dcode, double cx, double cy, double width, double height,
                                       bool clear, const CApertureOptions& options) {
    BeginMacro();
    if (m_output != nullptr)
        WriteMacroObround(*m_output, cx, cy, width, height, clear, options);
    EndMacro(dcode);
}

void ApertureMacroWriter::WriteDiamond(int dcode, double width, double height,
                                       const CApertureOptions& options) {
    BeginMacro();
    if (m_output != nullptr) {
        // Width and height are the full diagonals: the corners lie on the axes at half of each.
        const double points[4][2] = {{width / 2, 0}, {0, height / 2}, {-width / 2, 0}, {0, -height / 2}};
        std::string line = "4,1,4";
        for (const auto& point : points) {
            double x = 0, y = 0;
            TransformPoint(point[0], point[1], x, y, options);
            line += fmt::sprintf(",%g,%g", x, y);
        }
        line += ",0*\n";
        m_output->Write(line);
    }
    EndMacro(dcode);
}

void ApertureMacroWriter::WriteRoundedRectangle(int dcode, double width, double height, double radius,
                                                const CApertureOptions& options) {
    BeginMacro();
    if (m_output != nullptr) {
        OutputFile& out = *m_output;
        const double r2 = 2 * radius;
        // Two crossing bars leave the corners to the circles. Width 1, height 0.5 and radius 0.1
        // give bars of 1 by 0.3 and 0.8 by 0.5, with circles of diameter 0.2 at 0.4 and 0.15 from
        // the centre.
        WriteMacroRectangle(out, false, 0, 0, width, height - r2, options);
        WriteMacroRectangle(out, false, 0, 0, width - r2, height, options);
        WriteMacroCornerCircles(out, (width - r2) / 2, (height - r2) / 2, r2, r2, false, options);
    }
    EndMacro(dcode);
}

void ApertureMacroWriter::WriteTarget(int dcode, int rings, double ringWidth, double ringGap,
                                      double crossWidth, double crossLength, double rotation,
                                      const CApertureOptions& options) {
    BeginMacro();
    if (m_output != nullptr) {
        const double outer = rings * ringWidth + rings * ringGap;
        // The target is one primitive centred on the origin, so the options can add their rotation
        // only through its angle field; their mirrors are not applied.
        m_output->Write(fmt::sprintf("6,0,0,%g,%g,%g,%d,%g,%g,%g*\n", outer, ringWidth, ringGap, rings,
                                     crossWidth, crossLength, rotation + options.m_rotation));
    }
    EndMacro(dcode);
}

}  // namespace kestrovane
