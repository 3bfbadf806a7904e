#include "identify/number_format.h"

#include <algorithm>
#include <cmath>

#include "identify/board_size.h"

namespace kestrovane {

namespace {

// No format has more decimals than this.
constexpr int MaxExponent = 6;

// The three exponents around log10(raw / ref), from the smaller up; an exponent counts only when
// the size it gives passes `fits`.
template <typename Fits>
void TryAxis(FormatFit& best, double raw, double ref, Fits fits) {
    // An axis without size, or without a reference, has no exponent to offer.
    if (!(raw > 0) || !(ref > 0) || !std::isfinite(raw))
        return;
    const double guess = std::round(std::log10(raw / ref));
    // Of the three, those from 0 to MaxExponent. A ratio that comes out as 0 or infinite (a
    // reference without bound) gives an infinite guess, and no exponent.
    const double low = std::max(guess - 1, 0.0);
    const double high = std::min(guess + 1, double{MaxExponent});
    if (!(low <= high))
        return;
    for (int exponent = static_cast<int>(low); exponent <= static_cast<int>(high); ++exponent) {
        const double v = raw / PowerOfTen(exponent);
        if (!fits(v))
            continue;
        const double error = 1 - std::min(v, ref) / std::max(v, ref);
        if (error < best.error) {
            best.exponent = exponent;
            best.error = error;
        }
    }
}

}  // namespace

FormatFit GuessNumberFormatFromExtents(double refX, double refY, double rawW, double rawH,
                                       bool singleAxisLimit) {
    FormatFit best;
    const auto any = [](double) { return true; };
    if (rawW != 0 && rawH != 0) {
        TryAxis(best, rawW, refX, any);
        TryAxis(best, rawH, refY, any);
    } else if (rawW != 0 || rawH != 0) {
        const double limit = std::min(refX, refY);
        const auto withinLimit = [&](double v) { return !singleAxisLimit || v <= limit; };
        if (rawW == 0)
            TryAxis(best, rawH, refY, withinLimit);
        else
            TryAxis(best, rawW, refX, withinLimit);
    }
    return best;
}

UnitsFit ChooseUnitsByFit(const CFileInfo& record, double refX, double refY, double rawW, double rawH,
                          bool singleAxisLimit) {
    const FormatFit inches = GuessNumberFormatFromExtents(refX, refY, rawW, rawH, singleAxisLimit);
    const FormatFit mm = GuessNumberFormatFromExtents(refX, refY, rawW / 25.4, rawH / 25.4, singleAxisLimit);
    bool english = true;
    if (inches.exponent < 0 && mm.exponent >= 0) {
        english = false;
    } else if (inches.exponent >= 0 && mm.exponent >= 0) {
        if ((record.m_stated & CFileInfo::StatedUnits) != 0)
            english = record.m_english;
        else
            english = mm.error >= inches.error;
    }
    const FormatFit& chosen = english ? inches : mm;
    return {chosen.exponent, chosen.error, english};
}

void GuessFormatFromExtents(CFileInfo& record, bool fromScaled, double refX, double refY,
                            const BoardSizeLimits& limits) {
    double w = 0;
    double h = 0;
    if (fromScaled) {
        w = ScaledExtentX(record);
        h = ScaledExtentY(record);
    } else {
        w = RawExtentX(record);
        h = RawExtentY(record);
    }
    if (!(w > 0 && h > 0))
        return;
    if (record.m_zeroMode == CFileInfo::ExplicitDecimalPoint) {
        // The numbers say what they are; only a board too large for inches reads as millimetres.
        if ((record.m_stated & CFileInfo::StatedUnits) == 0 && (w > refX || h > refY))
            record.m_english = false;
    } else {
        if (fromScaled) {
            w *= PowerOfTen(record.m_decDigits);
            h *= PowerOfTen(record.m_decDigits);
        }
        const UnitsFit fit = ChooseUnitsByFit(record, refX, refY, w, h, true);
        if (fit.exponent >= 0 && fit.exponent <= record.m_longestNumber) {
            record.m_english = fit.english;
            record.m_intDigits = record.m_longestNumber - fit.exponent;
            record.m_decDigits = fit.exponent;
            w /= PowerOfTen(fit.exponent);
            h /= PowerOfTen(fit.exponent);
        }
    }
    record.m_formatPlausible = IsPlausibleBoard(limits, w, h, record.m_english);
    record.SetBoardSize(w, h);
}

void GuessCoordinateMode(CFileInfo& record, const CoordinateScanState& state) {
    if ((record.m_stated & CFileInfo::StatedCoordinateMode) != 0 || record.m_type == CAM_FILE::NcSiebMeyer)
        return;
    if (state.zeroCount == 0 || state.nonZeroCount == 0 || state.zeroCount + state.nonZeroCount <= 20)
        return;
    record.m_absolute = static_cast<double>(state.zeroCount) / state.nonZeroCount < 0.3;
}

void ChooseZeroMode(CFileInfo& record, const CoordinateScanState& state) {
    if (state.decimalPoint)
        record.m_zeroMode = CFileInfo::ExplicitDecimalPoint;
    else if ((record.m_stated & CFileInfo::StatedZeroMode) != 0)
        record.m_zeroMode =
            state.leadingZero ? CFileInfo::TrailingZerosOmitted : CFileInfo::LeadingZerosOmitted;
    else if (state.leadingZero)
        record.m_zeroMode = state.trailingZero ? CFileInfo::NoZerosOmitted : CFileInfo::TrailingZerosOmitted;
    else
        record.m_zeroMode = CFileInfo::LeadingZerosOmitted;
    record.m_stated |= CFileInfo::StatedZeroMode;
}

}  // namespace kestrovane
