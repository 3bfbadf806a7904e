#pragma once

// A layout that the aperture file wizard has learnt (a "type"), and its .wzd file.
//
// A type is kept as one text file in the wizard directory, named by the type with the extension
// ".wzd"; the file holds no name. Each line is a key, " : " and a value, in a fixed order; the
// separator lines stand only in a layout of separated fields, "Columns" only in one of fixed
// columns:
//
//     Units Index : 1                    Units Index : 0
//     Start Import Line : 3              Start Import Line : 1
//     Tab : 0                            Columns : 6, 14, 22
//     Space : 1                          Aperture Position : 0
//     Comma : 1                          D Code : 1
//     Semicolon : 0                      ...
//     CharToDigit : 0
//     DigitToChar : 0
//     Other : |, #
//     Treat Consecutive Separators as one : 1
//     Text Qualifier : {none}
//     Aperture Position : 0              (what the code field means: 0 D code, 1 wheel position,
//     D Code : 1                          2 T code; then the field numbers, 0 = absent)
//     Shape : 2
//     Custom : 0
//     X : 3
//     Y : 4
//     Hole : 0
//     Rotation : 0
//     Outer : 0
//     Inner : 0
//     Inner Default : 0
//     Cuts : 0
//     Cuts Default : 4
//     Cut Width : 0
//     Cut Width Default : 0.015
//     Angle : 0
//     Angle Default : 0
//     Shapes :
//     <TAB>ROUND = Round
//     <TAB>RECT = Rectangle
//     Guess Mode : 1                     (0 not guessed, 1 identification strings, 2 trial run)
//     Guess Strings :
//     <TAB>APERTURE TABLE
//     Comma : 0                          (commas are decimal points)
//
// "Comma" stands twice in a layout of separated fields; the position tells them apart. The four
// "Default" lines may be missing (older files); the record keeps its values then.

#include <cstdint>
#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "support/app.h"
#include "wizard/code_mapping.h"
#include "wizard/field_splitting.h"
#include "wizard/sample_text.h"

namespace kestrovane {

// The field page's choices (FieldChoices: what the code field means, the field numbers and the
// thermal defaults) are the layout's own members.
class CWizardTemplate : public FieldChoices {
  public:
    // A new layout; the cut width default is 0.015 inch.
    CWizardTemplate() = default;
    // A new layout whose cut width default follows the output units: 0.04 cm when metric.
    explicit CWizardTemplate(const GerberFormat& current);

    // Reads the file named by `path` into the record (its lists are appended to) and sets the
    // units of the conversion from it (SetUnitsIndex). True when the file was read through its
    // "Shapes :" line. Unless quiet (or the message mode is), a failure is shown with the path.
    bool Read(Conversion& c, bool quiet);

    // Both describe the same layout. The name, the path and the guess settings are not compared.
    bool IsSame(const CWizardTemplate& other) const;

    // The name of the type (the title of its file) and the path of the file; set by the callers.
    std::string typeName;
    std::string path;

    std::int8_t unitsIndex = 0;         // index of UnitsNames, 0 to 9
    std::int32_t startLine = 0;         // 1-based first data line
    std::int32_t columns = 0;           // 0 separated fields, else fixed columns
    std::vector<std::uint32_t> breaks;  // fixed columns: ascending character columns

    // Separated fields: 1 when TAB, blank, comma, semicolon separate fields.
    std::int32_t tab = 0;
    std::int32_t space = 0;
    std::int32_t comma = 0;
    std::int32_t semicolon = 0;
    std::int32_t charToDigit = 0;
    std::int32_t digitToChar = 0;
    std::vector<std::string> otherSeparators;  // one character each
    std::int32_t consecutiveAsOne = 0;
    std::string textQualifier;  // the quote character, or "{none}"

    // Parallel: each distinct shape word and its program shape ("" when none was chosen).
    std::vector<std::string> shapeWords;
    std::vector<std::string> shapeNames;

    // How format guessing recognises the type: 0 not at all, 1 by identification strings (every
    // string found on one line, in order), 2 by a quiet trial that maps at least
    // guessNumberMapped rows.
    std::int32_t guessMode = 0;
    std::vector<std::string> guessStrings;
    std::int32_t guessNumberMapped = 4;

    // The field page's values of the record, and back.
    const FieldChoices& Fields() const { return *this; }
    void SetFields(const FieldChoices& fields) { static_cast<FieldChoices&>(*this) = fields; }
};

// The text of the .wzd file of t, lines ended by '\n' (the file has CR LF on disk).
std::string WizardTemplateText(const CWizardTemplate& t);

// Writes t into the wizard directory as "<typeName>.wzd", replacing an existing file only once the
// new one is whole. Asks for the directory when none is set yet, offers to create a missing one,
// asks before overwriting unless noOverwritePrompt, and refuses a name that is empty, holds a path
// separator or is that of a built-in source format. True when the file was written; every refusal
// and failure is reported.
bool SaveTemplate(const CKestrovaneApp& app, const CWizardTemplate& t, const std::string& typeName,
                  bool noOverwritePrompt);

// ---- The wizard's working state ----

// What the wizard's pages have chosen so far, over the text of one aperture file. The wizard
// sheet is built on it and its pages show and edit it; a quiet trial fills it from a saved type
// without any window.
struct TemplateSheetData {
    // The aperture file being taught.
    std::string inputPath;
    // 1-based number of the first data line.
    std::int32_t startLine = 1;
    // Lines in sample.lines.
    std::int32_t lineCount = 0;
    SampleText sample;
    bool openSaved = false;
    std::string typeName;
    // The saved type as read (a new record for a new type).
    CWizardTemplate savedTemplate;
    // The last step shown: 4, 5 or 6.
    std::int32_t step = 0;

    // Step 1: 0 separated by characters, 1 aligned in columns.
    std::int32_t delimitingMode = 0;

    // Step 2, separated fields: the boxes, the other separators and the splitting rules (whose
    // separator set the page keeps in step with the boxes and the list).
    std::int32_t tab = 0;
    std::int32_t space = 0;
    std::int32_t comma = 0;
    std::int32_t semicolon = 0;
    std::vector<std::string> otherSeparators;
    FieldSeparators separators;
    FieldTable splitPreview;

    // Step 2, fixed columns: ascending break columns, no duplicates.
    std::vector<std::uint32_t> breaks;

    // Step 3.
    FieldChoices fields;
    FieldTable fieldPreview;

    // Step 4.
    ShapeWordMap shapes;

    // Step 5.
    CodeMapping mapping;

    // Appends the lines of inputPath to sample.lines (callers empty it first); *lineCount gets
    // their number.
    bool LoadSampleLines(const CKestrovaneApp& app, std::int32_t* count);
    // Fills fieldPreview from the sample lines, in fixed columns or separated, and marks step 4.
    void FillFieldPreview();
    // A cell of fieldPreview (field numbers 1-based), with the commas-as-decimal choice.
    std::string GetFieldText(int row, int fieldNumber) const;
    // Its number in the list's units.
    double GetFieldValue(int row, int fieldNumber, unsigned unitsIndex) const;

    // Copies the chosen layout into t (units from the conversion); the name, the path and the
    // guess settings stay as they are.
    void GatherTemplate(const Conversion& c, CWizardTemplate& t) const;
    // Sets the pages' values from a saved type: start line, delimiting, breaks or separators,
    // field choices, shape words (appended, as the pages do).
    void ApplyTemplateValues(const CWizardTemplate& t);
};

}  // namespace kestrovane
