#include "wizard/field_splitting.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "conversion/units.h"
#include "support/line_input.h"
#include "support/string_util.h"
#include "wizard/sample_text.h"

namespace kestrovane {

namespace {

// White space as isspace says in the C locale; bytes from 128 up never are.
bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string Trimmed(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsWhite(text[begin]))
        ++begin;
    while (end > begin && IsWhite(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

bool IsLetterByte(char c) {
    return IsAsciiLetter(c);
}

bool IsDigitByte(char c) {
    return c >= '0' && c <= '9';
}

// The length of each unit in tenths of a nanometre, so that every ratio of two of them is exact:
// the ten list units of UnitsNames, then the unit words "in", "cm", "mm", "mil" by the codes of
// UnitsWordToCode (1 in, 2 cm, 3 mm, 4 mil).
constexpr std::array<double, 10> ListUnitLength = {
    254000000.0, 254000.0, 25400.0, 2540.0, 254.0, 100000000.0, 10000000.0, 1000000.0, 100000.0, 10000.0,
};
constexpr std::array<double, 5> UnitWordLength = {0.0, 254000000.0, 100000000.0, 10000000.0, 254000.0};

// A number of the list converted by the unit word the text holds, if any.
double ApplyUnitWord(double value, const std::string& text, unsigned unitsIndex) {
    const int code = UnitsWordToCode(text);
    if (code <= 0 || code >= static_cast<int>(UnitWordLength.size()) || unitsIndex >= ListUnitLength.size())
        return value;
    return value * UnitWordLength[static_cast<std::size_t>(code)] / ListUnitLength[unitsIndex];
}

const std::string EmptyCell;

}  // namespace

// ---- FieldTable ----

void FieldTable::CreatePreviewColumns(int count) {
    fieldCount_ = std::max(count, 0);
    rows_.clear();
}

void FieldTable::SetMappingCell(const std::string& text, int row, int column) {
    if (row < 0 || column < 0 || column >= fieldCount_)
        return;
    const auto r = static_cast<std::size_t>(row);
    if (r >= rows_.size()) {
        if (column != 0)
            return;
        rows_.resize(r + 1, std::vector<std::string>(static_cast<std::size_t>(fieldCount_)));
    }
    rows_[r][static_cast<std::size_t>(column)] = text;
}

const std::string& FieldTable::Cell(int row, int column) const {
    if (row < 0 || column < 0 || column >= fieldCount_ || static_cast<std::size_t>(row) >= rows_.size())
        return EmptyCell;
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

// ---- Separated fields ----

int FieldSeparators::SplitNextField(std::string& line, std::string& field) const {
    const std::size_t n = line.size();
    const std::size_t s = separatorSet.empty() ? std::string::npos : line.find_first_of(separatorSet);

    // Where a letter meets a digit (or a digit a letter): the change is a cut of its own.
    std::size_t change = std::string::npos;
    if ((charToDigit != 0 || digitToChar != 0) && n >= 2) {
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const bool letterDigit = charToDigit != 0 && IsLetterByte(line[i]) && IsDigitByte(line[i + 1]);
            const bool digitLetter = digitToChar != 0 && IsDigitByte(line[i]) && IsLetterByte(line[i + 1]);
            if (letterDigit || digitLetter) {
                change = i + 1;
                break;
            }
        }
    }

    if (change != std::string::npos && (s == std::string::npos || s > change)) {
        field = line.substr(0, change);
        line.erase(0, change);
        return 1;
    }
    if (s == std::string::npos) {
        field = line;
        line = " ";
        return 0;
    }
    field = line.substr(0, s);
    std::size_t next = s + 1;
    if (consecutiveAsOne != 0) {
        while (next < n && separatorSet.find(line[next]) != std::string::npos)
            ++next;
    }
    line.erase(0, next);
    return 1;
}

int FieldSeparators::NextField(std::string& line, std::string& field) const {
    if (line.empty())
        return 0;
    const bool qualified = !textQualifier.empty() && textQualifier != NoTextQualifier;
    if (!qualified || line[0] != textQualifier[0])
        return SplitNextField(line, field);

    const std::size_t q = line.find(textQualifier, 1);
    if (q == std::string::npos) {
        // An unclosed quote: the rest of the line is the field.
        field = line.substr(1);
        line = " ";
        return 0;
    }
    field = line.substr(1, q - 1);
    line.erase(0, q + 1);
    // What follows the closing quote up to the next cut belongs to the field.
    std::string rest;
    const int result = SplitNextField(line, rest);
    field += rest;
    return result;
}

void FieldSeparators::TrimLeadingSeparators(std::string& line) const {
    if (line.size() < 2)
        return;
    if (separatorSet.find(line[0]) == std::string::npos)
        return;
    line.erase(0, 1);
    if (consecutiveAsOne == 0)
        return;
    std::size_t i = 0;
    while (i < line.size() && separatorSet.find(line[i]) != std::string::npos)
        ++i;
    line.erase(0, i);
}

void FieldSeparators::RefreshSplitPreview(const std::vector<std::string>& sampleLines,
                                          FieldTable& grid) const {
    std::string line;
    std::string field;

    // The widest line decides the number of columns. Blank lines count here, as one field each.
    int fieldCount = 0;
    for (std::size_t i = 0; i < sampleLines.size(); ++i) {
        line = GetSampleLine(sampleLines, static_cast<int>(i));
        TrimLeadingSeparators(line);
        int count = 0;
        while (NextField(line, field) == 1)
            ++count;
        if (!line.empty())
            ++count;
        fieldCount = std::max(fieldCount, count);
    }

    grid.CreatePreviewColumns(fieldCount);

    int row = -1;
    for (std::size_t i = 0; i < sampleLines.size(); ++i) {
        line = Trimmed(GetSampleLine(sampleLines, static_cast<int>(i)));
        if (line.empty())
            continue;
        ++row;
        TrimLeadingSeparators(line);
        int column = 0;
        while (NextField(line, field) == 1)
            grid.SetMappingCell(field, row, column++);
        // A line that ended in a separator has nothing left: no empty last field.
        if (!line.empty())
            grid.SetMappingCell(field, row, column++);
    }
}

std::string MakeSeparatorSet(bool tab, bool space, bool comma, bool semicolon,
                             const std::vector<std::string>& otherSeparators) {
    std::string set;
    if (tab)
        set += '\t';
    if (space)
        set += ' ';
    if (comma)
        set += ',';
    if (semicolon)
        set += ';';
    for (const std::string& other : otherSeparators)
        set += other;
    return set;
}

std::string GetSampleLine(const std::vector<std::string>& sampleLines, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= sampleLines.size() ||
        sampleLines[static_cast<std::size_t>(index)].empty())
        return " ";
    return sampleLines[static_cast<std::size_t>(index)];
}

// ---- Fixed columns ----

void FillFixedColumnFields(const std::vector<std::uint32_t>& breaks,
                           const std::vector<std::string>& sampleLines, FieldTable& grid) {
    const int count = static_cast<int>(breaks.size()) + 1;
    grid.CreatePreviewColumns(count);
    int row = -1;
    for (std::size_t i = 0; i < sampleLines.size(); ++i) {
        std::string line = GetSampleLine(sampleLines, static_cast<int>(i));
        if (Trimmed(line).empty())
            continue;
        ++row;
        ExpandTabs(line);
        std::size_t p = 0;
        int k = 0;
        for (; k < count - 1; ++k) {
            const std::size_t b = breaks[static_cast<std::size_t>(k)];
            if (b > line.size())
                break;
            // Breaks are ascending; one that is not (a hand-edited file) cuts an empty field.
            const std::size_t end = std::max(b, p);
            grid.SetMappingCell(Trimmed(std::string_view(line).substr(p, end - p)), row, k);
            p = end;
        }
        grid.SetMappingCell(Trimmed(std::string_view(line).substr(p)), row, k);
    }
}

// ---- Reading a field ----

std::string GetFieldText(const FieldTable& grid, int row, int fieldNumber, bool commasAsDecimal) {
    // Field numbers come from a layout file: the check must hold for any number it may hold.
    if (fieldNumber < 1 || fieldNumber > grid.FieldCount())
        return " ";
    const int n = fieldNumber - 1;
    std::string text = Trimmed(grid.Cell(row, n));
    if (commasAsDecimal)
        std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

double FieldTextValue(const std::string& text, unsigned unitsIndex) {
    return ApplyUnitWord(SafeStrtod(text.c_str()), text, unitsIndex);
}

double LenientFieldTextValue(const std::string& text, unsigned unitsIndex) {
    return ApplyUnitWord(SafeStrtod(SkipToNumber(text.c_str())), text, unitsIndex);
}

double GetFieldValue(const FieldTable& grid, int row, int fieldNumber, bool commasAsDecimal,
                     unsigned unitsIndex) {
    return FieldTextValue(GetFieldText(grid, row, fieldNumber, commasAsDecimal), unitsIndex);
}

double GetXFieldValue(const FieldTable& grid, int row, int fieldNumber, bool commasAsDecimal,
                      unsigned unitsIndex) {
    return LenientFieldTextValue(GetFieldText(grid, row, fieldNumber, commasAsDecimal), unitsIndex);
}

}  // namespace kestrovane
