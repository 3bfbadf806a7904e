#include "identify/gerber_extents.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "identify/board_size.h"
#include "identify/number_format.h"
#include "support/line_input.h"
#include "support/numbers.h"

namespace kestrovane {

namespace {

// Arc sweeps and radii are compared with these tolerances.
constexpr double AngleTolerance = 0.0001;
constexpr double RadiusTolerance = 0.00001;

bool IsClockwise(int mode) {
    return mode == 2 || mode == 20 || mode == 21;
}
bool IsCounterclockwise(int mode) {
    return mode == 3 || mode == 30 || mode == 31;
}

// An aperture macro's body runs to the '%' that closes its parameter block; its '*'s end
// primitives, not blocks.
void SkipMacroBody(Conversion& c, TranslationMode mode) {
    InputStream& stream = *c.input.InputFile;
    for (;;) {
        const int ch = GetTranslatedChar(c.input, stream, mode);
        if (ch < 0 || ch == '%')
            return;
    }
}

// atoi of the text after a code letter, of which "01" and "10" are typical.
int LongCodeNumber(const char* text) {
    int value = 0;
    int i = 0;
    for (; i < 9 && IsDigit(text[i]); ++i)
        value = value * 10 + (text[i] - '0');
    if (i == 0 || i == 9)
        return AtoI(text);
    return value;
}

inline int CodeNumber(const char* text) {
    // Each character is looked at only when the one before it was a digit.
    const unsigned first = static_cast<unsigned char>(text[0]) - unsigned{'0'};
    if (first > 9)
        return LongCodeNumber(text);
    const unsigned second = static_cast<unsigned char>(text[1]) - unsigned{'0'};
    if (second > 9)
        return static_cast<int>(first);
    const unsigned third = static_cast<unsigned char>(text[2]) - unsigned{'0'};
    if (third > 9)
        return static_cast<int>(first * 10 + second);
    return LongCodeNumber(text);
}

bool IsMacroBlock(const char* block) {
    return std::strncmp(block, "AM", 2) == 0 || std::strncmp(block, "%AM", 3) == 0;
}

struct GerberPass {
    Conversion& c;
    CoordinateScanState& state;
    CFileInfo& record;
    int pass;
    bool penDown = false;
    // The scaled values of the state's tokens, kept with them (the scaled pass).
    double scaledX = 0;
    double scaledY = 0;
    // 10^decimals when that scales every token of the record; else 0.
    double fixedDivisor =
        record.m_zeroMode == CFileInfo::LeadingZerosOmitted || record.m_zeroMode == CFileInfo::NoZerosOmitted
            ? PowerOfTen(record.m_decDigits)
            : 0;

    // The scaled value of a token: its digits counted, so that a token with trailing zeros
    // omitted is read by its own length.
    double Scaled(double value, int digits) const {
        // Leading zeros omitted or none: every token has the same decimals.
        if (fixedDivisor != 0)
            return value / fixedDivisor;
        return record.ScaleCoordinate(value, digits);
    }

    // The state's tokens into the extents. `currentOnly`: the point where a draw starts, which an
    // incremental file has already reached.
    [[gnu::always_inline]] void AccumulateCoordinates(bool currentOnly) {
        AccumulateAxis(state.xToken, state.xValue, scaledX, record.m_curX, currentOnly, 0);
        AccumulateAxis(state.yToken, state.yValue, scaledY, record.m_curY, currentOnly, 1);
    }

    [[gnu::always_inline]] void AccumulateAxis(const NumberToken& token, double value, double scaled,
                                               double& current, bool currentOnly, int axis) {
        if (token.empty())
            return;
        if (pass == RawPass) {
            const double v = record.m_zeroMode == CFileInfo::TrailingZerosOmitted
                                 ? ParseCoordinateToken(token, record, state.longest)
                                 : value;
            record.m_coordCount += 1;
            if (axis == 0)
                TakeRawX(record, v);
            else
                TakeRawY(record, v);
            return;
        }
        if (record.m_absolute)
            current = scaled;
        else if (!currentOnly)
            current += scaled;
        if (axis == 0)
            TakeScaledX(record, current);
        else
            TakeScaledY(record, current);
    }

    void HandleCoordinateBlock(const BlockLetters& letters) {
        CollectAxisTokenAt(state, 0, letters.x(), record);
        CollectAxisTokenAt(state, 1, letters.y(), record);
        if (pass == ScaledPass) {
            if (letters.x() != nullptr)
                scaledX = Scaled(state.xValue, state.xDigits);
            if (letters.y() != nullptr)
                scaledY = Scaled(state.yValue, state.yDigits);
        }
        if (penDown) {
            AccumulateCoordinates(false);
        } else if (pass == ScaledPass && !record.m_absolute) {
            // A move of an incremental file still moves the pen.
            if (!state.xToken.empty())
                record.m_curX += scaledX;
            if (!state.yToken.empty())
                record.m_curY += scaledY;
        }
    }

    double Raw(std::string_view token) const { return ParseCoordinateToken(token, record, state.longest); }

    // An arc in quadrant mode: a negative offset, or a sweep of more than a quarter turn, can only
    // mean that the file's arcs are full-circle ones.
    void CheckQuadrantArc(const BlockLetters& letters, bool clockwise, double startX, double startY) {
        const char* i = letters.i();
        const char* j = letters.j();
        if (i == nullptr && j == nullptr)
            return;
        const double offsetI = i != nullptr ? Raw(TakeNumberAfterLetter(i)) : 0;
        const double offsetJ = j != nullptr ? Raw(TakeNumberAfterLetter(j)) : 0;
        if (offsetI < 0 || offsetJ < 0) {
            record.m_arcs360 = true;
            return;
        }
        const double centerX = startX + offsetI;
        const double centerY = startY + offsetJ;
        // The end point, read as the start point was.
        const double endX = Raw(state.xToken);
        const double endY = Raw(state.yToken);
        const double startRadius =
            (startX - centerX) * (startX - centerX) + (startY - centerY) * (startY - centerY);
        const double endRadius = (endX - centerX) * (endX - centerX) + (endY - centerY) * (endY - centerY);
        if (std::fabs(startRadius - endRadius) >= RadiusTolerance)
            return;
        constexpr double fullTurn = 2 * std::numbers::pi;
        double sweep =
            std::atan2(endY - centerY, endX - centerX) - std::atan2(startY - centerY, startX - centerX);
        if (clockwise)
            sweep = fullTurn - sweep;
        if (sweep > fullTurn + AngleTolerance)
            sweep -= fullTurn;
        else if (sweep < AngleTolerance)
            sweep += fullTurn;
        if (sweep > std::numbers::pi / 2 + AngleTolerance)
            record.m_arcs360 = true;
    }
};

}  // namespace

void ScanGerberCoordinates(Conversion& c, IMPORT_SCAN_CONTEXT& context, CoordinateScanState& state,
                           CFileInfo& record, int pass) {
    LineInput& in = c.input;
    const auto mode = static_cast<TranslationMode>(record.m_translationMode);
    state.Clear();
    ResetExtents(record);
    record.m_curX = 0;
    record.m_curY = 0;
    GerberPass p{c, state, record, pass};
    int interpolation = 1;
    bool arcSeen = false;
    if (in.InputFile != nullptr) {
        RewindInput(in);
        // Plain star blocks are looked at where they stand in the input's buffer.
        const bool buffered = mode == TranslationMode::Ascii && record.m_starBlocks;
        BufferedBlock view;
        for (;;) {
            if (!(buffered && TakeBufferedBlock(c, view))) {
                if (!ReadDataBlock(c, mode, record.m_starBlocks, view.letters))
                    break;
                view.begin = in.InputLine;
            }
            const char* block = view.begin;
            const BlockLetters& letters = view.letters;
            if (IsMacroBlock(block)) {
                SkipMacroBody(c, mode);
                continue;
            }
            if (letters.percent() != nullptr)
                continue;
            if (const char* d = letters.d()) {
                const int code = CodeNumber(d + 1);
                if (code == 1) {
                    p.AccumulateCoordinates(true);
                    p.penDown = true;
                } else if (code == 2) {
                    p.penDown = false;
                } else if (code == 3) {
                    p.penDown = true;
                } else if (code > 3) {
                    // Selecting an aperture: no point to draw from yet.
                    state.xToken.clear();
                    state.yToken.clear();
                }
            }
            if (const char* g = letters.g()) {
                const int code = CodeNumber(g + 1);
                if (code == 4)
                    continue;  // a comment
                if (code == 74 || code == 75) {
                    record.m_arcs360 = code == 75;
                    if (!arcSeen)
                        record.m_stated |= CFileInfo::StatedArcs;
                    continue;
                }
                interpolation = code;
            }
            const bool clockwise = IsClockwise(interpolation);
            if (!clockwise && !IsCounterclockwise(interpolation)) {
                p.HandleCoordinateBlock(letters);
                continue;
            }
            arcSeen = true;
            const double startX = p.Raw(state.xToken);
            const double startY = p.Raw(state.yToken);
            p.HandleCoordinateBlock(letters);
            if (!record.m_arcs360)
                p.CheckQuadrantArc(letters, clockwise, startX, startY);
        }
    }
    record.m_longestNumber = state.longest;
    if (pass == RawPass)
        GuessCoordinateMode(record, state);
    else
        FinishExtents(record, context);
}

void MeasureBasicGerber(Conversion& c, IMPORT_SCAN_CONTEXT& context, CFileInfo& record) {
    CoordinateScanState state;
    const auto [maxX, maxY] = context.m_settings.GetMaxSize();
    ScanGerberCoordinates(c, context, state, record, RawPass);
    ChooseZeroMode(record, state);
    GuessFormatFromExtents(record, false, maxX, maxY, context.m_settings);
    ScanGerberCoordinates(c, context, state, record, ScaledPass);
    GuessFormatFromExtents(record, true, maxX, maxY, context.m_settings);
}

}  // namespace kestrovane
