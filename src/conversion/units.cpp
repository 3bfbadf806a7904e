/*
 * Settles which unit the sizes of an aperture list are in and keeps the answer in the conversion
 * as an index and a scale. The unit comes from a header word, a call parameter or a dialog, and
 * the words are tried against small tables after upper-casing. SetUnitsIndex moves the metric bit
 * together with the unit, while ParseUnitsToken takes that bit as given and converts the scale to
 * it. The two functions that put a question try the parameter list first and return false only
 * when the dialog is not confirmed. The wheel size is settled in the same manner, and the heading
 * of the wheel list follows from it.
 */
#include "conversion/units.h"

#include <fmt/printf.h>

#include <cstring>
#include <optional>

#include "conversion/dialogs/dlg_units2.h"
#include "conversion/dialogs/dlg_wheel.h"
#include "support/parameter_list.h"
#include "support/string_util.h"

namespace kestrovane {

const std::array<const char*, 11> UnitsNames = {
    "inches", "mils",   "0.1 mils", "0.01 mils", "0.001 mils", "cm",
    "mm",     "0.1 mm", "0.01 mm",  "microns",   nullptr,
};

const std::array<const char*, 3> WheelSizeNames = {"255", "24", nullptr};

namespace {

// Indexed like UnitsNames, so the two tables must keep the same order. The first row leads to
// inches and the second to centimetres: 500 microns times 0.0001 is 0.05 cm.
constexpr double UnitsScales[UnitsNameCount] = {1.0, 0.001, 0.0001, 1e-5,  1e-6,
                                                1.0, 0.1,   0.01,   0.001, 0.0001};

// The value of `key` in the call's parameter list, when the list is not empty and holds it.
std::optional<std::string> ParameterValue(const Conversion& c, const char* key) {
    if (c.app.m_params.empty())
        return std::nullopt;
    std::string value;
    if (!ParameterList(c.app.m_params).GetValue(key, value))
        return std::nullopt;
    return value;
}

// A units word and the index it stands for. `whole` entries must match the word to its end;
// the others are prefixes.
struct UnitsWord {
    const char* text;
    unsigned index;
    bool whole = false;
};

// substr clamps to the length of the text, so a text shorter than the prefix compares unequal
// instead of reading past its end.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The output unit follows the metric bit; a units index of the other system is converted.
double ScaleInOutputUnits(const Conversion& c, unsigned index) {
    // With inch output, millimetres give 0.1 / 2.54, so a size of 25.4 becomes 1.0 inch. With
    // metric output, mils give 0.001 * 2.54, so 100 mils become 0.254 cm. When both systems agree
    // the table factor is used unchanged.
    double scale = UnitsIndexScale(index);
    const bool metricUnits = index >= FirstMetricUnits;
    const bool metricOutput = c.out.CurrentGerberFormat.IsMetric();
    if (metricUnits && !metricOutput)
        scale /= 2.54;
    if (!metricUnits && metricOutput)
        scale *= 2.54;
    return scale;
}

}  // namespace

const char* UnitsName(unsigned index) {
    return index < UnitsNameCount ? UnitsNames[index] : "";
}

double UnitsIndexScale(unsigned index) {
    return index < UnitsNameCount ? UnitsScales[index] : 1.0;
}

void SetUnitsIndex(Conversion& c, unsigned index) {
    // The index is stored in one byte, while the tests below use the full value passed in.
    c.units.UnitsIndex = static_cast<std::uint8_t>(index);
    GerberFormat& format = c.out.CurrentGerberFormat;
    if (index >= FirstMetricUnits) {
        format.flags |= GerberMetric;
    } else {
        // The complement is computed as an int, hence the cast back to the byte that the flags are
        // kept in.
        format.flags &= static_cast<std::uint8_t>(~GerberMetric);
    }
    if (index < UnitsNameCount)
        c.units.UnitsScale = UnitsScales[index];
}

bool AskApertureUnits(Conversion& c) {
    // This test comes before the parameter list, so a "Units" parameter has no effect in this
    // mode. The IsQuiet test further down comes after it, so there a parameter still decides the
    // units.
    if (IsQuietMode(c))
        return true;
    if (const std::optional<std::string> value = ParameterValue(c, "Units")) {
        // The position in UnitsNames is the units index itself. A value that matches no name is no
        // failure: it falls through to the quiet test and then to the dialog.
        const int index = FindStringNoCase(value->c_str(), UnitsNames);
        if (index >= 0) {
            SetUnitsIndex(c, static_cast<unsigned>(index));
            return true;
        }
    }
    if (c.app.IsQuiet())
        return true;
    CDlgUnits2 dialog(c);
    if (dialog.DoModal() != DialogOk)
        return false;
    // The name is taken from UnitsIndex as it stands after the dialog, under the key and in the
    // spelling that the parameter branch above looks up, so a recorded answer can be given back as
    // a parameter.
    ParameterList(c.app.m_result).SetValue("Units", UnitsName(c.units.UnitsIndex));
    return true;
}

bool AskUnitsIfNeeded(Conversion& c, bool keepUnits, bool askUnits, bool unitsFound, unsigned defaultIndex) {
    if (unitsFound || !askUnits)
        return true;
    // Preselecting writes the index alone; the metric bit and UnitsScale are not touched here.
    if (!keepUnits)
        c.units.UnitsIndex = static_cast<std::uint8_t>(defaultIndex);
    return AskApertureUnits(c);
}

bool SetUnitsFromWord(Conversion& c, std::string_view word) {
    // Millimetres come before mils ("MILLIMETER" begins with "MIL"), and "0.1 MILLIMETER" must be
    // whole so that the tenth of a millimetre is not taken for a tenth of a mil.
    static constexpr UnitsWord words[] = {
        {"MM", Millimetres},
        {"M.M.", Millimetres},
        {"MILLIMETER", Millimetres},
        {"CM", Centimetres},
        {"C.M.", Centimetres},
        {"CENTIMETER", Centimetres},
        {"0.1 MM", TenthMillimetres},
        {"0.1 M.M.", TenthMillimetres},
        {"0.1 MILLIMETER", TenthMillimetres, true},
        {"MIL", Mils},
        {"0.001 IN", Mils},
        {"\"MIL\"", Mils},
        {"CENTIMIL", Mils},
        {"IMPERIAL", Mils},
        {"0.1 MIL", TenthMils},
        {"0.0001 IN", TenthMils},
        {"METRIC", Centimetres},
    };
    c.units.UnitsIndex = Inches;
    // The word may come with a terminator and leftover bytes behind it, so it ends at the first
    // null character; without one, find gives npos and the whole word is kept.
    std::string upper(word.substr(0, word.find('\0')));
    MakeUpperInPlace(upper);
    for (const UnitsWord& w : words) {
        // The first entry that fits wins, so the order of the table is part of the rule. "0.1
        // mils" is not equal to "0.1 MILLIMETER", goes on to the prefix "0.1 MIL" and gives tenths
        // of a mil.
        if (w.whole ? upper == w.text : StartsWith(upper, w.text)) {
            SetUnitsIndex(c, w.index);
            return true;
        }
    }
    SetUnitsIndex(c, Inches);
    return false;
}

void ParseUnitsToken(Conversion& c, std::string_view text) {
    // Exact words. Those with a blank can never be a single token; they stay for completeness of
    // the vocabulary that the headers write.
    static constexpr UnitsWord words[] = {
        {"MM", Millimetres},
        {"M.M.", Millimetres},
        {"MILLIMETER", Millimetres},
        {"CM", Centimetres},
        {"C.M.", Centimetres},
        {"CENTIMETER", Centimetres},
        {"METRIC", Centimetres},
        {"0.1 MM", TenthMillimetres},
        {"0.1 M.M.", TenthMillimetres},
        {"0.1 MILLIMETER", TenthMillimetres},
        {"MIL", Mils},
        {"0.001 IN", Mils},
        {"CENTIMIL", Mils},
        {"MILS", Mils},
        {"\"MIL\"", Mils},
        {"IN", Inches},
        {"\"", Inches},
        {"INCH", Inches},
        {"INCHES", Inches},
        {"0.1 MIL", TenthMils},
        {"0.0001 IN", TenthMils},
    };
    text = text.substr(0, text.find('\0'));
    static constexpr std::string_view separators = " ,\r\n";
    const std::size_t start = text.find_first_not_of(separators);
    std::string token;
    // An empty text, or one made only of separators, leaves the token empty. No table entry is
    // empty, so such a text goes on to the units question.
    if (start != std::string_view::npos) {
        const std::size_t end = text.find_first_of(separators, start);
        // For " mm, per side" start is 1 and end is 3, which gives "mm". When no separator
        // follows, the token runs to the end of the text.
        token = std::string(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    }
    MakeUpperInPlace(token);
    for (const UnitsWord& w : words) {
        if (token == w.text) {
            // The index is written directly and not through SetUnitsIndex, which would change the
            // metric bit that ScaleInOutputUnits reads. "MIL" with metric output therefore gives
            // 0.00254 and the output stays metric.
            c.units.UnitsIndex = static_cast<std::uint8_t>(w.index);
            c.units.UnitsScale = ScaleInOutputUnits(c, w.index);
            return;
        }
    }
    if (IsQuietMode(c) || c.units.UnitsDefined != 0)
        return;
    // The units dialog reads the whole file for its preview without moving the reader's place.
    if (AskApertureUnits(c)) {
        // Set only when the question was not cancelled, so after a cancel the next unknown word
        // asks again. A recognised word returns earlier and leaves this mark alone.
        c.units.UnitsDefined = 1;
        // Computed after the question because the answer may have moved the metric bit. When the
        // answer went through SetUnitsIndex, the bit agrees with the index and no factor of 2.54
        // comes in.
        if (c.units.UnitsIndex < UnitsNameCount)
            c.units.UnitsScale = ScaleInOutputUnits(c, c.units.UnitsIndex);
    }
}

// The codes are a numbering of their own and must not be used as a units index: "mm" gives 3 here,
// whereas Millimetres is 6. Because "in" is looked for first, a text such as "5 mm min" gives 1.
int UnitsWordToCode(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    if (text.find("in") != std::string_view::npos)
        return 1;
    if (text.find("mm") != std::string_view::npos)
        return 3;
    if (text.find("cm") != std::string_view::npos)
        return 2;
    if (text.find("mil") != std::string_view::npos)
        return 4;
    return 0;
}

void SetAbsoluteFromLetter(Conversion& c, char letter) {
    std::uint8_t& flags = c.out.CurrentGerberFormat.flags;
    if (UpperAscii(letter) == 'I') {
        flags &= static_cast<std::uint8_t>(~GerberAbsolute);
    } else {
        flags |= GerberAbsolute;
    }
}

void SetZeroSuppressionFromLetter(Conversion& c, char letter) {
    std::uint8_t& flags = c.out.CurrentGerberFormat.flags;
    if (UpperAscii(letter) == 'T') {
        flags &= static_cast<std::uint8_t>(~GerberLeadingZerosOmitted);
    } else {
        flags |= GerberLeadingZerosOmitted;
    }
}

int NumberWordToInt(char* word) {
    static constexpr const char* numbers[] = {"ZERO", "ONE",   "TWO",   "THREE", "FOUR", "FIVE",
                                              "SIX",  "SEVEN", "EIGHT", "NINE",  "TEN"};
    if (word == nullptr)
        return 3;
    // The caller's buffer is changed, so it must be writable and not a string literal.
    UpperCaseText(word);
    for (int i = 0; i < 11; ++i) {
        // Only the length of the number word is compared, so "fourth" gives 4, while "TW" is too
        // short for "TWO" and ends at 3. No number word begins with another, so their order
        // matters only for the value returned.
        if (std::strncmp(word, numbers[i], std::strlen(numbers[i])) == 0)
            return i;
    }
    return 3;
}

void MakeUpperInPlace(std::string& text) {
    for (char& ch : text)
        ch = UpperAscii(ch);
}

bool AskWheelSize(Conversion& c, unsigned apertureCount) {
    int index = -1;
    if (const std::optional<std::string> value = ParameterValue(c, "Wheel"))
        index = FindStringNoCase(value->c_str(), WheelSizeNames);
    // 0 stands for "255" and 1 for "24". A missing or unmatched parameter leaves -1 and brings up
    // the dialog; no quiet mode is consulted here.
    if (index >= 0) {
        c.units.WheelSizeIndex = index;
    } else {
        CDlgWheel dialog(apertureCount);
        if (dialog.DoModal() != DialogOk)
            return false;
        c.units.WheelSizeIndex = dialog.ChosenIndex();
        // Folding the index to 0 or 1 keeps the lookup away from the null entry at the end of the
        // names.
        ParameterList(c.app.m_result)
            .SetValue("WheelSize", WheelSizeNames[c.units.WheelSizeIndex == 1 ? 1 : 0]);
    }
    // The heading that the wheel list's reader expects: a 24-position wheel, or the file's own.
    c.units.WheelListHeading = c.units.WheelSizeIndex == 1
                                   ? fmt::sprintf("#    %u apertures, %u special shapes", 24u, 6u)
                                   : fmt::sprintf("#    %u apertures, %u special shapes", apertureCount, 66u);
    return true;
}

}  // namespace kestrovane
