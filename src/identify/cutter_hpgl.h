#pragma once

// HP-GL for a cutting plotter, written from a Gerber file: the cutter follows the lines and arcs
// that the Gerber file draws, and treats each flash as the caller chooses.
//
// Only the commonest codes of Gerber are read, and in one fixed number format: millimetres with six
// implied decimals, leading zeros omitted, absolute coordinates. The file's own format statement
// is not read. G01, G02 and G03 choose lines, clockwise arcs and counter-clockwise arcs; D01 puts
// the pen down, D02 lifts it, D03 flashes, higher D codes select apertures; X, Y, I and J are the
// coordinates. Parameters (the %...% blocks, aperture macros with them) and G04 comments are
// passed over whole. For example
//
//     %FSLAX36Y36*%
//     %ADD10C,0.5*%
//     D10*
//     X1000000Y0D02*
//     G03X0Y1000000I-1000000J0D01*
//     G01X0Y0D01*
//     X5000000Y5000000D03*
//
// gives, at 40 plotter units to the millimetre, each line ended by CR LF:
//
//     IN;PA0,0;VS40;SP1;
//
//     PU40,0;
//     PD;
//     AA0,0,90;
//     PD0,0;
//     PU200,200;

#include <memory>
#include <string>
#include <string_view>

#include <kestrovane/records.h>

#include "conversion/conversion.h"
#include "platform/output_file.h"

namespace kestrovane {

// What a flash becomes.
enum CutterFlashMode : int {
    CutterFlashMove = 0,    // a pen-up move to the flash
    CutterFlashTouch = 1,   // the pen lifted, lowered at the flash and lifted again
    CutterFlashCircle = 2,  // a pen-up move to the flash, then a circle of radius 0 ("CI 0")
    // any other mode: flashes are left out
};

// The first line of every output: initialise, plot absolute from 0,0, velocity 40, pen 1.
inline constexpr std::string_view CutterHpglHeader = "IN;PA0,0;VS40;SP1;\n";

// The number format in which every coordinate of the Gerber file is read: an extended Gerber
// record in millimetres, six implied decimals of three integer digits, leading zeros omitted,
// absolute, 360-degree arcs; its zero mode counts as stated.
CFileInfo CutterNumberFormat();

// A length in millimetres in plotter units (40 to the millimetre), and an angle in whole degrees:
// rounded half away from zero, held within the range of a 32-bit integer.
int CutterRound(double value);

// The value of a coordinate token, in millimetres by the record's number format; it becomes
// `current`. An empty token gives 0 and leaves `current` as it is.
double ReadCutterCoordinate(std::string_view text, const CFileInfo& record, double& current);

// A pen move "P" + 'D' (pen down) or 'U' + "x,y;" on a line of its own, to the point of the
// tokens; an empty token keeps the current point's axis.
void WriteCutterMove(OutputFile& out, bool penDown, const CFileInfo& record, std::string_view xText,
                     std::string_view yText, double& curX, double& curY);

// The conversion: opens the Gerber file as the input of `c` (a box tells the user when it cannot
// be opened) and the HP-GL file as `out`, then reads block by block to the end of the input.
// True when the end was reached; false when a file cannot be opened, when the HP-GL path names
// the Gerber file itself (which is never truncated), or when a write fails. A read error or a
// block of 500 characters ends the run as numbered errors 3 and 22 do: by ConversionAbortJump.
bool ConvertGerberToCutterHpgl(Conversion& c, std::unique_ptr<OutputFile>& out, const std::string& gerberPath,
                               const std::string& hpglPath, int flashMode);

// The conversion with its own recovery point: a run that a numbered error ends gives false, and
// what was written stays. Both files are closed afterwards; a failed close gives false too.
bool OutputCutterHpgl(Conversion& c, std::unique_ptr<OutputFile>& out, const std::string& gerberPath,
                      const std::string& hpglPath, int flashMode);

}  // namespace kestrovane
