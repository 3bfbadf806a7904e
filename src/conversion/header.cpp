/*
 * Runs the header step of an aperture source and supplies the helpers such steps use for units,
 * layers and number formats. ReadApertureHeader rewinds the input, so a step starts at the top of
 * the file; the helpers carry on from the current position instead. They share the Conversion:
 * each read replaces InputLine, while results collect in c.units and c.out.
 */
#include "conversion/header.h"

#include <algorithm>
#include <cstring>

#include "conversion/driver.h"
#include "conversion/source_table.h"
#include "conversion/units.h"
#include "support/line_input.h"
#include "support/scan.h"

namespace kestrovane {

namespace {

bool LineEndsLayerList(const char* line) {
    return line[0] == '/' || line[0] == '*';
}

// Layers from the current line on: one per line, the line's first word, up to the end of the
// file, a line that begins with '/' or '*', or a line without a word.
void ReadLayerNamesFromCurrentLine(Conversion& c) {
    LineInput& in = c.input;
    do {
        char name[31] = {};
        // The width 30 leaves room for the terminator in name[31], so a longer word is cut.
        if (LineEndsLayerList(in.InputLine) || Scan(in.InputLine, " %30s", name) != 1)
            return;
        AppendLayer(c, name);
    } while (ReadInputLine(in) == 0);
}

}  // namespace

bool ReadApertureHeader(Conversion& c, ApertureSourceId source, bool keepUnits, bool askUnits) {
    RewindInput(c.input);
    if (source == GerbtoolSource)
        source = OrcadSource;
    // Set before the step runs, so that a step can still replace it with its own unit.
    PreselectDefaultUnits(c, keepUnits, Inches);
    // Tested before the table is indexed; a source outside it has no header to read, which counts
    // as success.
    if (!IsApertureSource(source))
        return true;
    const HeaderStep step = ApertureSources[source].header;
    return step == nullptr || step(c, keepUnits, askUnits);
}

void PreselectDefaultUnits(Conversion& c, bool keepUnits, unsigned index) {
    if (!keepUnits)
        c.units.UnitsIndex = static_cast<std::uint8_t>(index);
}

bool PreselectDefaultUnitsAndAsk(Conversion& c, bool keepUnits, bool askUnits, unsigned index) {
    PreselectDefaultUnits(c, keepUnits, index);
    return !askUnits || AskApertureUnits(c);
}

void AppendLayer(Conversion& c, std::string_view name) {
    LayerListNode node;
    node.index = static_cast<std::uint32_t>(c.units.LayerList.size() + 1);
    // Colours run from 1 to 15 and repeat: index 15 gets 15, index 16 gets 1 again.
    node.colour = (node.index - 1) % 15 + 1;
    node.type = 1;
    // Cuts at an embedded terminator; without one, find gives npos and the whole name stays.
    name = name.substr(0, name.find('\0'));
    const std::size_t n = std::min(name.size(), sizeof node.name - 1);
    std::memcpy(node.name, name.data(), n);
    node.name[n] = '\0';
    c.units.LayerList.push_back(node);
}

void ReadLayerNameList(Conversion& c, std::string_view firstName) {
    c.units.LayerList.clear();
    // Copies the name before the next read, so firstName may be a view into InputLine.
    AppendLayer(c, firstName);
    while (ReadInputLine(c.input) == 0) {
        char name[31] = {};
        if (LineEndsLayerList(c.input.InputLine) || Scan(c.input.InputLine, " %30s", name) != 1)
            return;
        AppendLayer(c, name);
    }
}

void ReadLayerNameListAfterSkip(Conversion& c) {
    // Both reads come before the clear, so a file that ends here leaves the old list as it was.
    if (SkipInputLines(c.input, 1) != 0 || ReadInputLine(c.input) != 0)
        return;
    c.units.LayerList.clear();
    ReadLayerNamesFromCurrentLine(c);
}

int ScanFormatDigits(Conversion& c, const char* text, std::string_view pattern, int required) {
    unsigned integerDigits = 0;
    unsigned decimalDigits = 0;
    const int n = Scan(text, pattern, integerDigits, decimalDigits);
    // At least one field is needed even when `required` is 0, so a mismatch never stores zeros.
    // With "FORMAT %u.%u", the text "FORMAT 2" sets the integer digits to 2 and keeps the
    // decimals; with `required` 2 it changes nothing and returns 1.
    if (n < std::max(required, 1))
        return std::max(n, 0);
    GerberFormat& format = c.out.CurrentGerberFormat;
    format.integerDigits = integerDigits;
    if (n >= 2)
        format.decimalDigits = decimalDigits;
    return n;
}

bool IsDrillReportHeaderLine(const Conversion& c) {
    const char* p = c.input.InputLine;
    for (const char* word : {"Station", "Holesize", "Units", "Plated"}) {
        p = std::strstr(p, word);
        if (p == nullptr)
            return false;
        // The next search starts behind this word, which enforces the order.
        p += std::strlen(word);
    }
    return true;
}

bool ReadDrillReportUnits(Conversion& c, ApertureSourceId source) {
    if (source == GerbtoolSource)
        source = OrcadSource;
    if (source != OrcadSource && source != source_ids::DAZIX)
        return false;
    LineInput& in = c.input;
    bool found = false;
    while (ReadGuessLine(c)) {
        const char* line = in.InputLine;
        if (line[0] == '%')
            break;
        // Must precede the "Unit" test, since the heading itself contains "Units".
        if (IsDrillReportHeaderLine(c)) {
            // The first row of the table names the units of its sizes: tool, size, units.
            char word[81] = {};
            bool matched = false;
            // Tool and size are read but not stored, so a full match counts one field: "1 0.035
            // INCH" gives INCH.
            while (!matched && ReadGuessLine(c))
                matched = Scan(in.InputLine, "%*u %*lf %80s", word) == 1;
            if (matched) {
                SetUnitsFromWord(c, word);
                found = true;
            }
        } else if (const char* unit = std::strstr(line, "Unit")) {
            // The word stands one character behind "Unit" ("Unit:MM", "Unit=MILS"); a line that
            // ends there gives no word.
            const std::size_t rest = std::strlen(unit);
            // For a bare "Unit", min(5, 4) lands on the terminator instead of beyond it.
            SetUnitsFromWord(c, unit + std::min<std::size_t>(5, rest));
            found = true;
        } else if (const char* precision = std::strstr(line, "Precision")) {
            // Precision alone does not set `found`, so the units still count as unknown.
            unsigned integerDigits = 0;
            unsigned decimalDigits = 0;
            const int n = Scan(precision, "Precision %u.%u", integerDigits, decimalDigits);
            if (n >= 1)
                c.out.CurrentGerberFormat.integerDigits = integerDigits;
            if (n >= 2)
                c.out.CurrentGerberFormat.decimalDigits = decimalDigits;
        }
    }
    return found;
}

}  // namespace kestrovane
