#pragma once

// Gerber aperture macros for apertures that one record of the environment file cannot express: a
// rectangle or obround turned by an angle that is no quarter turn, a pad whose hole is off its
// centre, a bullet, a rounded rectangle with a hole. Each macro goes into a macro file of its own,
// "_macro_\<n>.mac" in the current folder (the aperture file's), and the environment file refers to
// it with the custom record "%u 14 0 %d %s 0 0 ". A rectangle 0.1 by 0.05 inch at 30 degrees:
//
//     %AMIMAC1*
//     20,1,0.05,0.0433013,0.025,-0.0433013,-0.025,0*
//     %
//
// Macros are in inches, or in millimetres when the output is metric (the environment file is then
// in centimetres); the first letter of a macro's name, I or M, says which. Primitives: 1 circle,
// 2 and 20 vector line, 21 centre line, 4 outline, 6 moire; exposure 1 draws, 0 clears.

#include <cstdint>
#include <memory>
#include <string>

#include "conversion/conversion.h"
#include "platform/output_file.h"

namespace kestrovane {

// ---- Macro files of a conversion ----

// Names the macro file of the next custom number ("_macro_\<n>.mac"; the number itself does not
// change here), creates the folder "_macro_" when it is missing and opens the file. False after
// error 21 when it cannot be opened; in quiet mode false without a report, and nothing is created.
bool OpenMacroFile(Conversion& c, std::string& path, std::unique_ptr<OutputFile>& file);

// Closes a macro file that holds its macro and writes the custom record that names it, with the
// current NextCustomNumber, which then rises by one. A failed write or close is error 21 and
// false: the macro does not count as written.
bool FinishMacroFile(Conversion& c, const std::string& path, std::unique_ptr<OutputFile> file);

// A bullet: a rectangle with one round end, turned by quarter turns (0 to 3, or degrees).
bool EmitBulletMacro(Conversion& c, int angle);
// A rectangle x by y turned by `rotation`, with a round hole of diameter z at (holeX, holeY).
bool EmitRectangleWithHoleMacro(Conversion& c, double holeX, double holeY, double rotation);
// The same with corners rounded to a diameter of 0.008 inch (0.2032 mm).
bool EmitRoundedRectWithHoleMacro(Conversion& c, double holeX, double holeY, double rotation);
// An obround, a rectangle, or a rectangle with corners of radius 0.008 inch (0.2032 mm), x by y,
// turned by `rotation` degrees.
bool EmitRotatedObroundMacro(Conversion& c, double rotation);
bool EmitRotatedRectangleMacro(Conversion& c, double rotation);
bool EmitRotatedRoundedRectMacro(Conversion& c, double rotation);

// The shape mapper of the Tango list: El, Ov, Rd, Sq, Ta, Th, RO, Re, Mo, MH, TG, CI, RR, Mt, Dr
// (first 2 characters, no case). The third size is a hole, offset from the centre by (offsetX,
// offsetY), or a thermal's gap.
void EmitHoleOffsetMacro(Conversion& c, double angle, double offsetX, double offsetY, std::uint32_t spokes);
// Helpers of the mapper. A half turn plus a quarter exchanges x and y and gives 0; else the angle.
double ApplyQuarterTurn(Conversion& c, double angle);
void ApplyRoundedRectRotation(Conversion& c, double angle, double offsetX, double offsetY);
// The aperture as unrecognised, named "<shape word>-<x>X<y>X<z>" when mapping is on.
void EmitCustomBySize(Conversion& c);

// ---- The general macro writer ----

// Mirroring and rotation applied to every point of a macro.
class CApertureOptions {
  public:
    virtual ~CApertureOptions() = default;

    std::uint8_t m_mirrorXBeforeRotation = 0;  // with m_mirrorX: mirror x before the rotation
    std::uint8_t m_mirrorYBeforeRotation = 0;  // with m_mirrorY: mirror y before the rotation
    std::uint8_t m_mirrorX = 0;
    std::uint8_t m_mirrorY = 0;
    double m_rotation = 0.0;  // degrees, counter-clockwise
    // Carried by every copy for the users of the options; no operation here reads them.
    double m_value = 1.0;
    std::uint8_t m_option = 0;
};

// Mirror (before the rotation), rotate, mirror (after the rotation).
void TransformPoint(double x, double y, double& xOut, double& yOut, const CApertureOptions& options);
void RotatePoint(double& x, double& y, double radians);
void RotatePointDegrees(double& x, double& y, double degrees);
// TransformPoint on whole numbers; the rotated values are rounded half away from zero.
void TransformPointRounded(int x, int y, int& xOut, int& yOut, const CApertureOptions& options);
// Mirrors a point into a quadrant: 1 unchanged, 2 x negated, 3 both, 4 y negated.
void FlipQuadrantSigns(int quadrant, double& x, double& y);

// Primitive lines written into `out`; `clear` gives exposure 0, else 1.
// "1,exposure,diameter,cx,cy*" with the centre transformed.
void WriteMacroCircle(OutputFile& out, double cx, double cy, double diameter, bool clear,
                      const CApertureOptions& options);
// "20,exposure,height,x1,y1,x2,y2,0*": a line of width `height` from the right edge to the left,
// each end transformed; nothing when width or height is 0.
void WriteMacroRectangle(OutputFile& out, bool clear, double cx, double cy, double width, double height,
                         const CApertureOptions& options);
// "2,exposure,width,x1,y1,x2,y2,rotation*" with the points as given.
void WriteMacroLine(OutputFile& out, bool clear, double x1, double y1, double x2, double y2, double width,
                    double rotation);
// A circle, or a rectangle with two round ends along its longer side.
void WriteMacroObround(OutputFile& out, double cx, double cy, double width, double height, bool clear,
                       const CApertureOptions& options);
// Four obrounds at (cx, cy), (-cx, cy), (-cx, -cy), (cx, -cy).
void WriteMacroCornerCircles(OutputFile& out, double cx, double cy, double width, double height, bool clear,
                             const CApertureOptions& options);
// "4,1,8," then the points (a, e), (c, b), (-c, b), (-a, e), (-a, -e), (-c, -b), (c, -b), (a, -e)
// transformed, then ",0*" (the first point is not repeated).
void WriteMacroOctagonOutline(OutputFile& out, double a, double b, double c, double e,
                              const CApertureOptions& options);
// ",x,y" of a point mirrored into its quadrant and transformed.
void WriteMacroPoint(OutputFile& out, int quadrant, double x, double y, const CApertureOptions& options);
// One quarter of a shape: kind 0 a rectangle, kind 1 a corner circle of radius r, any other kind
// a five-sided outline that leaves the corner round.
void WriteMacroQuadrantPiece(OutputFile& out, int quadrant, int kind, double w, double h, double r,
                             const CApertureOptions& options);

// Composes whole macros named MAC<n> ("IMAC1", "MMAC3") into the output it is given. A macro closed
// with a D code also gets its aperture definition ("%ADD12IMAC3*%") and the next macro takes the
// next number; closed with D code 0 it keeps its number.
class ApertureMacroWriter {
  public:
    explicit ApertureMacroWriter(OutputFile* output = nullptr) : m_output(output) {}

    void SetOutput(OutputFile* output) { m_output = output; }
    OutputFile* Output() const { return m_output; }
    char UnitLetter() const { return m_metric != 0 ? 'M' : 'I'; }

    void BeginMacro();
    void EndMacro(int dcode);

    void WriteSquare(int dcode, double size, double hole, const CApertureOptions& options);
    void WriteSquareWithSquareHole(int dcode, double size, double hole, const CApertureOptions& options);
    void WriteRectangle(int dcode, double width, double height, const CApertureOptions& options);
    void WriteThermal(int dcode, double outer, double inner, double angle, double spokeWidth, int spokes,
                      double gap, int kind, const CApertureOptions& options);
    void WriteOctagonOutline(int dcode, double a, double b, double c, double e,
                             const CApertureOptions& options);
    void WriteOctagon(int dcode, double size, const CApertureOptions& options);
    void WriteObround(int dcode, double cx, double cy, double width, double height, bool clear,
                      const CApertureOptions& options);
    void WriteDiamond(int dcode, double width, double height, const CApertureOptions& options);
    void WriteRoundedRectangle(int dcode, double width, double height, double radius,
                               const CApertureOptions& options);
    void WriteTarget(int dcode, int rings, double ringWidth, double ringGap, double crossWidth,
                     double crossLength, double rotation, const CApertureOptions& options);

    std::uint32_t m_nextNumber = 1;
    std::uint8_t m_metric = 0;
    CApertureOptions m_options;

  private:
    OutputFile* m_output;
};

}  // namespace kestrovane
