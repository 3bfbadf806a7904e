#include "identify/cutter_hpgl.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <numbers>
#include <system_error>
#include <utility>

#include "conversion/errors.h"
#include "conversion/input_files.h"
#include "identify/block_reader.h"
#include "platform/native_path.h"
#include "support/numbers.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

constexpr double PlotterUnitsPerMillimetre = 40;
constexpr double TwoPi = 2 * std::numbers::pi;
// Sweeps closer than this to 0 or to a full turn are taken as the nearer end.
constexpr double SweepTolerance = 0.0001;

// The interpolation of the blocks: lines, clockwise arcs, counter-clockwise arcs.
enum CutterMode : int { CutterLinear = 1, CutterClockwise = 2, CutterCounterClockwise = 3 };

// What one conversion keeps from block to block.
struct CutterState {
    CFileInfo record = CutterNumberFormat();
    // The last X and Y tokens, as written; the last I or J token of an arc.
    std::string xText;
    std::string yText;
    std::string iText;
    // The point reached by the last coordinate read, in millimetres.
    double curX = 0;
    double curY = 0;
    bool penDown = false;
    // The last D code read; it holds until a block has another.
    int dcode = 0;
    int mode = CutterLinear;
    bool clockwise = true;
};

int PlotterUnits(double millimetres) {
    return CutterRound(millimetres * PlotterUnitsPerMillimetre);
}

// A block that draws, moves or selects: a letter and its number. Everything else is passed over:
// an empty block, a parameter ("%FSLAX36Y36"), the blocks that follow it inside the same
// parameter (macro primitives "5,1,8,0,0,1.08X$1,22.5" and variables "$4=$1X0.75", or a second
// parameter "MOIN"), and a comment "G04 ..." whose text may hold any letter.
bool IsDataBlock(const char* block) {
    const char first = block[0];
    if (first == '\0' || first == '%' || first == '$' || IsAsciiDigit(first))
        return false;
    if (IsAsciiLetter(first) && IsAsciiLetter(block[1]))
        return false;
    if (first == 'G' && (std::strncmp(block, "G04", 3) == 0 || (block[1] == '4' && !IsAsciiDigit(block[2]))))
        return false;
    return true;
}

// The token behind the letter at `letter` becomes `text`; LineScanPointer moves behind it.
void TakeToken(LineInput& in, char* letter, std::string& text) {
    in.LineScanPointer = letter;
    text.assign(TakeNumberToken(in));
}

// Writes one command, formatted without taking memory for it.
template <typename... Args>
void WriteCommand(OutputFile& out, fmt::format_string<Args...> format, Args&&... args) {
    fmt::memory_buffer text;
    fmt::format_to(std::back_inserter(text), format, std::forward<Args>(args)...);
    out.Write(std::string_view(text.data(), text.size()));
}

// The codes of a block: every D sets the D code (1 lowers the pen, 2 and 3 lift it, an aperture
// selection forgets the coordinate tokens); a G01, G02 or G03 sets the interpolation, the last
// one winning. Other G codes (G36 and G37, G54, G70 and G71, G74 and G75, G90 and G91) leave it.
void ReadCodes(const char* block, CutterState& s) {
    for (const char* d = std::strchr(block, 'D'); d != nullptr; d = std::strchr(d + 1, 'D')) {
        const int n = AtoI(d + 1);
        s.dcode = n;
        if (n == 1) {
            s.penDown = true;
        } else if (n == 2 || n == 3) {
            s.penDown = false;
        } else if (n > 3) {
            s.xText.clear();
            s.yText.clear();
        }
    }
    for (const char* g = std::strchr(block, 'G'); g != nullptr; g = std::strchr(g + 1, 'G')) {
        const int n = AtoI(g + 1);
        if (n >= CutterLinear && n <= CutterCounterClockwise)
            s.mode = n;
    }
}

// A line to the block's point, a move, or a flash.
void LinearStep(OutputFile& out, LineInput& in, CutterState& s, int flashMode) {
    char* const block = in.InputLine;
    char* ySearch = block;
    bool found = false;
    if (char* x = std::strchr(block, 'X'); x != nullptr) {
        TakeToken(in, x, s.xText);
        ySearch = in.LineScanPointer;
        found = true;
    }
    if (char* y = std::strchr(ySearch, 'Y'); y != nullptr) {
        TakeToken(in, y, s.yText);
        found = true;
    }
    if (!found)
        return;
    if (s.dcode == 3 && flashMode != CutterFlashMove) {
        if (flashMode == CutterFlashTouch) {
            WriteCutterMove(out, false, s.record, s.xText, s.yText, s.curX, s.curY);
            WriteCutterMove(out, true, s.record, s.xText, s.yText, s.curX, s.curY);
            out.Write("\nPU;");
        } else if (flashMode == CutterFlashCircle) {
            WriteCutterMove(out, false, s.record, s.xText, s.yText, s.curX, s.curY);
            out.Write("\nCI 0;");
        }
        return;
    }
    WriteCutterMove(out, s.penDown, s.record, s.xText, s.yText, s.curX, s.curY);
}

// The point of the tokens; an empty token keeps the current point's axis.
double AxisValue(const std::string& text, const CFileInfo& record, double& current) {
    return text.empty() ? current : ReadCutterCoordinate(text, record, current);
}

// The first `letter` in [from, end), or null.
char* FindBefore(char* from, const char* end, char letter) {
    char* found = std::strchr(from, letter);
    return found != nullptr && found < end ? found : nullptr;
}

// Arcs: one for each group of X, Y, I and J in the block. An arc runs from the current point to
// the group's X and Y around the centre that I and J give as offsets from its start; a missing I
// or J is 0, a group without either draws nothing (its X and Y still become the current point).
void ArcStep(OutputFile& out, LineInput& in, CutterState& s) {
    char* p = in.InputLine;
    while (*p != '\0' && *p != '\r' && *p != '\n') {
        s.clockwise = s.mode == CutterClockwise;
        const double startX = AxisValue(s.xText, s.record, s.curX);
        const double startY = AxisValue(s.yText, s.record, s.curY);
        if (char* x = std::strchr(p, 'X'); x != nullptr) {
            TakeToken(in, x, s.xText);
            p = in.LineScanPointer;
        }
        if (char* y = std::strchr(p, 'Y'); y != nullptr) {
            TakeToken(in, y, s.yText);
            p = in.LineScanPointer;
        }
        const double endX = AxisValue(s.xText, s.record, s.curX);
        const double endY = AxisValue(s.yText, s.record, s.curY);

        // The offsets of this group stand before the next group's X or Y.
        const char* const groupEnd = p + std::strcspn(p, "XY");
        char* const i = FindBefore(p, groupEnd, 'I');
        char* const j = FindBefore(p, groupEnd, 'J');
        if (i == nullptr && j == nullptr)
            return;
        double unused = 0;
        double offsetX = 0;
        double offsetY = 0;
        char* behind = p;
        if (i != nullptr) {
            TakeToken(in, i, s.iText);
            offsetX = ReadCutterCoordinate(s.iText, s.record, unused);
            behind = in.LineScanPointer;
        }
        if (j != nullptr) {
            TakeToken(in, j, s.iText);
            offsetY = ReadCutterCoordinate(s.iText, s.record, unused);
            behind = std::max(behind, in.LineScanPointer);
        }
        p = behind;

        const double centreX = startX + offsetX;
        const double centreY = startY + offsetY;
        const double a0 = std::atan2(startY - centreY, startX - centreX);
        const double a1 = std::atan2(endY - centreY, endX - centreX);
        double sweep = a1 - a0;
        if (s.clockwise)
            sweep = TwoPi - sweep;
        if (sweep - TwoPi > SweepTolerance)
            sweep -= TwoPi;
        if (sweep < SweepTolerance)
            sweep += TwoPi;  // an arc that ends where it starts is a full circle
        double degrees = sweep * 180 / std::numbers::pi;
        if (s.clockwise)
            degrees = -degrees;
        WriteCommand(out, "\nP{};\nAA{},{},{};", s.penDown ? 'D' : 'U', PlotterUnits(centreX),
                     PlotterUnits(centreY), CutterRound(degrees));

        // On to the next group; a character that begins none is stepped over.
        if (*p != '\0' && std::strchr("XYIJ", *p) == nullptr)
            ++p;
    }
}

void ConvertBlock(OutputFile& out, LineInput& in, CutterState& s, int flashMode) {
    in.LineScanPointer = in.InputLine;
    if (!IsDataBlock(in.InputLine))
        return;
    ReadCodes(in.InputLine, s);
    // A move and a flash are the same in every interpolation.
    if (s.mode == CutterLinear || s.dcode == 2 || s.dcode == 3)
        LinearStep(out, in, s, flashMode);
    else
        ArcStep(out, in, s);
}

// The two paths name one file (also through a link).
bool IsSameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(NativePath(a), NativePath(b), error);
}

}  // namespace

CFileInfo CutterNumberFormat() {
    CFileInfo record;
    record.m_type = CAM_FILE::ExtendedGerber;
    record.m_formatInFile = true;
    record.m_zeroMode = CFileInfo::LeadingZerosOmitted;
    record.m_intDigits = 3;
    record.m_decDigits = 6;
    record.m_arcs360 = true;
    record.m_english = false;
    record.m_absolute = true;
    record.m_stated = CFileInfo::StatedZeroMode;
    return record;
}

int CutterRound(double value) {
    if (std::isnan(value))
        return 0;
    const double rounded = value >= 0 ? std::trunc(value + 0.5) : std::trunc(value - 0.5);
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

double ReadCutterCoordinate(std::string_view text, const CFileInfo& record, double& current) {
    if (text.empty())
        return 0;
    // A number token is at most 200 characters; the value is read from a copy that ends in NUL.
    char token[256];
    const std::size_t length = std::min(text.size(), sizeof token - 1);
    std::memcpy(token, text.data(), length);
    token[length] = '\0';
    current = record.ScaleCoordinate(AtoF(token), CountDigits(text));
    return current;
}

void WriteCutterMove(OutputFile& out, bool penDown, const CFileInfo& record, std::string_view xText,
                     std::string_view yText, double& curX, double& curY) {
    const double x = xText.empty() ? curX : ReadCutterCoordinate(xText, record, curX);
    const double y = yText.empty() ? curY : ReadCutterCoordinate(yText, record, curY);
    WriteCommand(out, "\nP{}{},{};", penDown ? 'D' : 'U', PlotterUnits(x), PlotterUnits(y));
}

bool ConvertGerberToCutterHpgl(Conversion& c, std::unique_ptr<OutputFile>& out, const std::string& gerberPath,
                               const std::string& hpglPath, int flashMode) {
    if (!OpenInputFile(c, gerberPath))
        return false;
    if (IsSameFile(gerberPath, hpglPath))
        return false;
    out = OutputFile::Open(hpglPath, OutputFile::Mode::Text);
    if (!out)
        return false;
    out->Write(CutterHpglHeader);
    CutterState state;
    while (ReadDataBlock(c, TranslationMode::Ascii, true)) {
        ConvertBlock(*out, c.input, state, flashMode);
        if (out->Failed())
            return false;
    }
    return !out->Failed();
}

bool OutputCutterHpgl(Conversion& c, std::unique_ptr<OutputFile>& out, const std::string& gerberPath,
                      const std::string& hpglPath, int flashMode) {
    bool result = false;
    try {
        result = ConvertGerberToCutterHpgl(c, out, gerberPath, hpglPath, flashMode);
    } catch (const ConversionAbortJump&) {
        result = false;
    } catch (const ConversionEndJump&) {
        result = false;
    }
    if (out) {
        if (!out->Close())
            result = false;
        out.reset();
    }
    c.input.InputFile.reset();
    return result;
}

}  // namespace kestrovane
