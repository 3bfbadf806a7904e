#pragma once

// Cutting the sample lines of an aperture file into fields, and reading a field back.
//
// A layout that the wizard learns gives its fields in one of two ways:
//
//     D10,ROUND,0.050          separated by characters (here a comma; TAB, blank, semicolon and
//     D11 , RECT , 0.06,0.04   any other characters too), perhaps with a text qualifier around a
//     "D12","10 mil",SQUARE    field, perhaps also cut where a letter meets a digit ("D10C0.05")
//
//     D10   ROUND    0.050     aligned in fixed columns: a break at a character column (tabs
//     D11   RECT     0.060     expanded to stops of 8) starts a new field
//
// Either way the result is one FieldTable: a row for every sample line that is not blank, a column
// for every field. The wizard's pages show the table; a quiet trial builds the same table and
// shows nothing. Field numbers are 1-based, 0 meaning "not present".

#include <cstdint>
#include <string>
#include <vector>

namespace kestrovane {

// ---- The table of fields ----

// Rows of cells under a fixed number of columns. A cell that was never written is empty.
class FieldTable {
  public:
    // Empties the table and gives it `count` columns (0 makes a table that holds nothing).
    void CreatePreviewColumns(int count);

    // Writes one cell. Column 0 creates the row at position `row` (the rows before it too, empty);
    // another column sets a cell of an existing row. A cell outside the columns, or of a row that
    // does not exist, is ignored.
    void SetMappingCell(const std::string& text, int row, int column);

    int FieldCount() const { return fieldCount_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    // The cell as written; "" outside the table.
    const std::string& Cell(int row, int column) const;

  private:
    int fieldCount_ = 0;
    std::vector<std::vector<std::string>> rows_;
};

// ---- Fields separated by characters ----

// Text qualifier meaning "no qualifier".
inline constexpr const char* NoTextQualifier = "{none}";

// The separator page's rules for cutting a line.
struct FieldSeparators {
    // Every character in it separates fields.
    std::string separatorSet;
    std::int32_t charToDigit = 0;       // a letter followed by a digit also ends a field
    std::int32_t digitToChar = 0;       // a digit followed by a letter also ends a field
    std::int32_t consecutiveAsOne = 1;  // a run of separators counts as one
    // The quote character that encloses a field, or "{none}".
    std::string textQualifier = NoTextQualifier;

    // Cuts the next field off `line` into `field`: 1 when a cut was made (more may follow), 0 when
    // the whole rest of the line was the last field (line is then a single blank). A separator
    // that comes before a letter/digit change wins; the change itself removes nothing.
    int SplitNextField(std::string& line, std::string& field) const;
    // The same, honouring the text qualifier: a quoted field runs to the closing qualifier, and
    // what follows it up to the next cut is appended. An empty line gives 0 and leaves field as
    // it was; an unclosed quote takes the rest of the line.
    int NextField(std::string& line, std::string& field) const;
    // Removes a leading separator (all of them with consecutiveAsOne); a line shorter than 2
    // characters is left alone.
    void TrimLeadingSeparators(std::string& line) const;

    // Splits every sample line into `grid`: the field count is the largest number of fields of
    // any line (blank lines counting one), and each line that is not blank once trimmed fills one
    // row. A line ending in a separator adds no empty last field.
    void RefreshSplitPreview(const std::vector<std::string>& sampleLines, FieldTable& grid) const;
};

// The separator set that the four standard boxes and the other separators make, in the order
// TAB, blank, comma, semicolon, then each other separator whole.
std::string MakeSeparatorSet(bool tab, bool space, bool comma, bool semicolon,
                             const std::vector<std::string>& otherSeparators);

// The sample line at index; a single blank when that line is empty or there is no such line.
std::string GetSampleLine(const std::vector<std::string>& sampleLines, int index);

// ---- Fields in fixed columns ----

// Fills `grid` with breaks.size() + 1 columns: each line that is not blank once trimmed gives one
// row, its tabs expanded, cut before each break column (ascending) and each piece trimmed. A line
// that ends before a break leaves the columns behind it empty.
void FillFixedColumnFields(const std::vector<std::uint32_t>& breaks,
                           const std::vector<std::string>& sampleLines, FieldTable& grid);

// ---- Reading a field ----

// The text of field `fieldNumber` (1-based) of a row, trimmed; with commasAsDecimal every ',' is
// '.'. A single blank when the field number is 0 or beyond the table's columns.
std::string GetFieldText(const FieldTable& grid, int row, int fieldNumber, bool commasAsDecimal);

// A number read from a field text (leading white space skipped, no number gives 0), followed
// perhaps by a unit word: "in" anywhere makes it inches, else "mm", "cm", "mil". A unit converts
// the number into the list's units `unitsIndex` (0 to 9 of UnitsNames); without one the number
// stands. "0.5mm" in a list of mils is 19.685..., "10 mil" in a list of inches 0.01.
double FieldTextValue(const std::string& text, unsigned unitsIndex);
// The same, the number starting at the text's first digit or '.' (signs and letters before it
// are passed over: "X-0.05" reads 0.05).
double LenientFieldTextValue(const std::string& text, unsigned unitsIndex);

// FieldTextValue of GetFieldText.
double GetFieldValue(const FieldTable& grid, int row, int fieldNumber, bool commasAsDecimal,
                     unsigned unitsIndex);
// LenientFieldTextValue of GetFieldText: how the mapping reads the X field (xField) where a second
// size shares it.
double GetXFieldValue(const FieldTable& grid, int row, int xField, bool commasAsDecimal, unsigned unitsIndex);

}  // namespace kestrovane
