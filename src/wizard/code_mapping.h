#pragma once

// The wizard's last step: every data line of the aperture file becomes one mapping row, a code
// (D code, or T code for drill tools), a one-letter program shape and its dimensions in the list's
// units, read from the table of fields with the choices of the earlier steps:
//
//     D10,ROUND,0.050           ->  D10  C  0.05   (blank)
//     D11,RECT,0.06,0.04,45     ->  D11  M  _macro_\1.mac      (a rotation the list cannot
//     T3,0.035                  ->  T3   N  0.035  Plated       express becomes a macro file)
//
// The rows are then checked with the rules of each shape's dimension dialog; the valid rows are
// the recognised apertures. A quiet trial (format guessing) builds the same rows, writes no macro
// file and only counts the rows it mapped.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/conversion.h"
#include "conversion/macros.h"
#include "platform/output_file.h"
#include "wizard/field_splitting.h"

namespace kestrovane {

// ---- Program shapes ----

struct ProgramShape {
    char letter;
    const char* name;
};

// The sixteen shapes in the order the shape page lists them: Round C, Square S, Rectangle R,
// Obround O, Drawn Obround X, Thermal H, Target T, Diamond D, Blank\Unblank B, Polygon Outline F,
// Drawn Target Y, Custom M, NC Tool N, Octagon E, Rounded Rectangle Q, Undefined ?.
extern const std::array<ProgramShape, 16> ProgramShapes;

// The letter of a shape name (exact); '?' for an empty or unknown name.
char ProgramShapeLetter(std::string_view name);
// The name of a shape letter; "" for a letter that names none.
const char* ProgramShapeName(char letter);

// A program shape name proposed for a shape word of the file ("DONUT" Round, "sqr" Square,
// "Poly-3" Polygon Outline, anything unknown Undefined).
std::string GuessShapeName(std::string_view word);

// The name of a drill hole type: "0" Plated, "1" Non-Plated, "2" Tooling, "3" Via; "" for any
// other number.
const char* HoleTypeName(const std::string& holeType);

// ---- The choices that the mapping reads ----

// What the code field holds (`codeMeaning`).
inline constexpr std::int32_t CodeIsDCode = 0;
inline constexpr std::int32_t CodeIsAperturePosition = 1;
inline constexpr std::int32_t CodeIsTCode = 2;

// The field page (step 3) and its thermal-fields dialog: field numbers are 1-based, 0 = absent.
struct FieldChoices {
    std::int32_t codeMeaning = CodeIsDCode;
    std::int32_t commasAsDecimal = 0;
    std::int32_t dCodeField = 0;
    std::int32_t shapeField = 0;
    std::int32_t customField = 0;
    std::int32_t xField = 0;
    std::int32_t yField = 0;
    std::int32_t holeField = 0;  // the hole, or a rounded rectangle's corner radius
    std::int32_t rotationField = 0;
    std::int32_t outerField = 0;
    std::int32_t innerField = 0;
    std::int32_t cutsField = 0;
    std::int32_t cutWidthField = 0;
    std::int32_t angleField = 0;
    // A missing inner diameter: 0 outer - 2 x cut width, 1 outer - 0.01 inch (0.01 cm when metric).
    std::int32_t innerDefault = 0;
    std::int32_t cutsDefault = 4;
    // In inches, or centimetres when the output is metric.
    double cutWidthDefault = 0.015;
    // A missing first cut angle: 0 45 degrees, 1 90 degrees.
    std::int32_t angleDefault = 0;

    bool operator==(const FieldChoices&) const = default;
};

// The cut width default of a new layout: 0.04 (cm) for metric output, else 0.015 (inch).
double DefaultCutWidth(const GerberFormat& current);

// The shape page (step 4): each distinct shape word of the file and its program shape.
struct ShapeWordMap {
    // The words in the order found.
    std::vector<std::string> words;
    // word -> program shape name (exact words; a name may be empty).
    std::map<std::string, std::string> names;

    // The shape mapped to word; "" when none.
    std::string ShapeFor(const std::string& word) const;
    // Maps word to name, appending it to words when it is new.
    void Set(const std::string& word, const std::string& name);
    void Clear();
};

// ---- The shape dialogs' values and checks ----
//
// Each shape dimension dialog holds its values as texts. Its OK button and the mapping check run
// the same rules, given here: false with the problem text for the first rule that fails.

// 1000 inches or 2540 centimetres (metric output), in the units of the aperture file.
double MaximumDimension(const Conversion& c);

// "Circle Dimensions" and the other two-value shapes. secondLabel "Hole:" makes the second value a
// hole; "DCode:" the D code of the aperture that draws a drawn target.
struct DimensionsValues {
    std::string title;
    std::string size;
    std::string second;
    std::string sizeLabel = "Size:";
    std::string secondLabel = "Hole:";
};
bool ValidateDimensions(const Conversion& c, const DimensionsValues& v, std::string& problem);

// "Custom": a file name, or a text string between '<' and '>'.
struct CustomValues {
    std::string text;
};
bool ValidateCustom(const CustomValues& v, std::string& problem);

struct RoundedRectangleValues {
    std::string x;
    std::string y;
    std::string cornerRadius;
};
bool ValidateRoundedRectangle(const Conversion& c, const RoundedRectangleValues& v, std::string& problem);

// "Target": the kind as its number ("0" to "14"; only 0 to 6 pass) and the size.
struct TargetValues {
    std::string kind;
    std::string dimension;
};
bool ValidateTarget(const Conversion& c, const TargetValues& v, std::string& problem);

struct ThermalValues {
    std::string outerDiameter;
    std::string cutWidth;
    std::string innerDiameter;
    std::string numberOfCuts;
    std::string firstCutAngle;
};
bool ValidateThermal(const Conversion& c, const ThermalValues& v, std::string& problem);

// "Drill": the hole type as its number ("0" to "3"), the diameter and the tool code.
struct ToolValues {
    std::string holeType;
    std::string diameter;
    std::int32_t tCode = 1;
};
bool ValidateTool(const Conversion& c, const ToolValues& v, std::string& problem);

// "Polygon ID": no checks.
struct PolygonValues {
    std::string id;
};

// "D Code": "?" passes (a row without a code); else 10 to 9999, or 4 to 9 when they are allowed.
// A reserved code 4 to 9 that is not allowed asks once whether to allow it, unless
// DCodes4Thru9Asked is already set.
bool ValidateDCodeText(Conversion& c, const std::string& text);
// What an accepted code text becomes: "D" and its number, or "D?" for "?".
std::string DCodeResultText(const std::string& text);

// Opens the dimension dialog of a row's shape, preloaded with the values; true on OK with the
// values as the user left them (checked by the dialog's own rules). The mapping page supplies
// one; without it a row's dimensions can be checked but not edited.
class ShapeDimensionEditor {
  public:
    virtual ~ShapeDimensionEditor() = default;
    virtual bool EditDimensions(DimensionsValues& values) = 0;
    virtual bool EditCustom(CustomValues& values) = 0;
    virtual bool EditRoundedRectangle(RoundedRectangleValues& values) = 0;
    virtual bool EditTarget(TargetValues& values) = 0;
    virtual bool EditThermal(ThermalValues& values) = 0;
    virtual bool EditTool(ToolValues& values) = 0;
    virtual bool EditPolygon(PolygonValues& values) = 0;
};

// ---- The rows ----

// The dimensions of one row as texts of numbers in the list's units ("%g"), a single blank when
// unused. By letter: C S D E size, hole; R O X width, height; Q width, height, corner radius;
// H outer, cut width, inner, cuts, first cut angle; T size, kind; Y size, "D%d" of the aperture
// that draws it; F polygon id; M file name (a custom aperture or a macro file); N drill size,
// "T%d", hole type number.
struct APERTURE_MAPPING_ROW {
    std::string first;
    std::string second;
    std::string third;
    std::string fourth;
    std::string fifth;
};

// One row as the mapping grid shows it, with its dimensions.
struct MappingRow {
    std::string code;    // "D%d", "T%d", "D?" or "T?"
    std::string letter;  // the program shape's letter
    std::string xDim;    // grid column 2: the first dimension (a tool's drill size)
    std::string yDim;    // grid column 3: the second dimension (a tool's hole type name)
    APERTURE_MAPPING_ROW values;
};

// An error of the check, for the errors list: its text and the row it belongs to.
struct MappingError {
    std::string message;
    std::uint32_t row = 0;
};

// The mapping page's rows and its rules. Made once for a wizard run (its macro numbers only grow
// while it lives); BuildCodeMapping makes the rows anew each time.
class CodeMapping {
  public:
    // Builds one row for each line of the field table (blank sample lines have none; in T-code
    // mode only lines with a tool code and a drill size above 0). Outside a quiet trial the
    // trimmed lines go to originalLines, and rotated shapes that the list cannot express are
    // written as macro files in the folder "_macro_" of the current folder.
    void BuildCodeMapping(Conversion& c, const std::vector<std::string>& sampleLines,
                          const FieldTable& fields, const FieldChoices& choices, const ShapeWordMap& shapes);

    // Checks every row; true when at least one is invalid. Sets RecognizedApertureCount: the
    // valid rows that carry a shape, or in a quiet trial the rows mapped. Empties and refills
    // errors (nothing is added in a quiet trial).
    bool CheckMappingErrors(Conversion& c);

    // checkOnly: checks the row's dimensions with the rules of its shape's dialog, adding the
    // problem to errors when they fail. Otherwise opens the shape's dialog through editor,
    // preloaded with the row, and stores the result on OK. True when valid (or stored).
    bool CheckRowDimensions(Conversion& c, int row, const std::string& letter, bool checkOnly,
                            ShapeDimensionEditor* editor = nullptr);
    // The same for the shapes of the two-value dialog, titled with titleWord.
    bool EditRowDimensions(Conversion& c, int row, const std::string& titleWord, bool checkOnly,
                           ShapeDimensionEditor* editor = nullptr);

    // Opens the next macro file, "_macro_\<n>.mac", creating the folder when it is missing. False
    // in a quiet trial (which writes no file) and when it cannot be opened; the first such failure
    // of a run shows "Unable to create macro file <name>" unless the mode is quiet.
    bool WriteMacroFile(Conversion& c, std::string& name, std::unique_ptr<OutputFile>& file);

    // first := first, second := second, and grid columns 2 and 3.
    void SetRowDimensions(int row, const std::string& first, const std::string& second);
    // first := size, third := holeType; grid column 2 := size, column 3 := the hole type's name.
    void SetToolRow(int row, const std::string& size, const std::string& holeType);
    // Grid column 1.
    void SetRowLetter(char letter, int row);
    // Adds an error for a row, unless the conversion is quiet.
    void AddError(const Conversion& c, const std::string& message, std::uint32_t row);
    // Frees the rows (the page is left).
    void ReleaseRows();

    // "%g" of the number in text, so that texts load into the dialogs as plain numbers.
    static std::string NumberText(const std::string& text);

    int RowCount() const { return static_cast<int>(rows.size()); }

    std::vector<MappingRow> rows;
    // The trimmed lines of the file, beside the rows ("Original File:").
    std::vector<std::string> originalLines;
    std::vector<MappingError> errors;
    // What the last build's code field meant.
    std::int32_t codeMeaning = CodeIsDCode;
    // Numbers the macros of a run: the file numbered n holds the macro numbered n + 1.
    ApertureMacroWriter macroWriter;
    // Rows counted by quiet trials; never reset.
    std::uint32_t quietMappedCount = 0;

  private:
    void MapApertureRow(Conversion& c, int source, int row, std::uint32_t n, const FieldTable& fields,
                        const FieldChoices& choices, const ShapeWordMap& shapes);

    bool macroFailureShown_ = false;
};

}  // namespace kestrovane
