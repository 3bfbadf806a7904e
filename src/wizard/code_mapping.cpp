/*
 * Turns the sample lines of an aperture or tool list into rows of code, shape letter and dimension
 * texts, and checks or edits those rows. BuildCodeMapping fills tool rows itself and hands
 * aperture lines to MapApertureRow, which may write a turned shape as a macro file.
 * CheckMappingErrors then runs the Validate functions through CheckRowDimensions, which can also
 * pass a row's values to an editor and store the answer. BuildCodeMapping has to come first,
 * because it sets the rows and the codeMeaning that the checks read. Quiet mode writes no macro
 * files and lists no errors.
 */
#include "wizard/code_mapping.h"

#include <fmt/printf.h>

#include <cstdlib>
#include <system_error>
#include <utility>

#include "conversion/emitters.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "support/folders.h"
#include "support/line_input.h"
#include "support/messages.h"
#include "support/scan.h"

namespace kestrovane {

// ---- Program shapes ----

const std::array<ProgramShape, 16> ProgramShapes = {{
    {'C', "Round"},
    {'S', "Square"},
    {'R', "Rectangle"},
    {'O', "Obround"},
    {'X', "Drawn Obround"},
    {'H', "Thermal"},
    {'T', "Target"},
    {'D', "Diamond"},
    {'B', "Blank\\Unblank"},
    {'F', "Polygon Outline"},
    {'Y', "Drawn Target"},
    {'M', "Custom"},
    {'N', "NC Tool"},
    {'E', "Octagon"},
    {'Q', "Rounded Rectangle"},
    {'?', "Undefined"},
}};

// The name must match exactly, case included. An unknown name gives '?', the same letter as
// "Undefined".
char ProgramShapeLetter(std::string_view name) {
    for (const ProgramShape& shape : ProgramShapes) {
        if (name == shape.name)
            return shape.letter;
    }
    return '?';
}

const char* ProgramShapeName(char letter) {
    for (const ProgramShape& shape : ProgramShapes) {
        if (letter == shape.letter)
            return shape.name;
    }
    return "";
}

// Compares a lower-cased copy, short words as a whole and longer ones by their beginning, and the
// first rule that fits wins. Each name it returns stands in ProgramShapes, so ProgramShapeLetter
// finds its letter.
std::string GuessShapeName(std::string_view word) {
    std::string w(word);
    for (char& ch : w) {
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    }
    const auto is = [&w](std::string_view text) { return w == text; };
    const auto begins = [&w](std::string_view text) { return w.starts_with(text); };
    // "round" has to match as a whole: "Rounded Rect" must fall through to the rule for rounded
    // rectangles further down.
    if (is("c") || begins("cir") || is("round") || is("donut"))
        return "Round";
    if (is("s") || begins("sq"))
        return "Square";
    if (is("r") || is("rc") || begins("rect"))
        return "Rectangle";
    if (is("o") || is("oval") || is("obround"))
        return "Obround";
    if (is("th") || begins("therm"))
        return "Thermal";
    if (begins("dia"))
        return "Diamond";
    if (is("blank"))
        return "Blank\\Unblank";
    if (begins("poly"))
        return "Polygon Outline";
    if (is("figure"))
        return "Custom";
    if (begins("oct"))
        return "Octagon";
    if (is("rr") || begins("rounded"))
        return "Rounded Rectangle";
    if (is("target"))
        return "Target";
    if (is("nc tool"))
        return "NC Tool";
    return "Undefined";
}

// The numbers 0 to 3 are the ones ValidateTool accepts. Another number gives "", which SetToolRow
// then stores as the row's yDim.
const char* HoleTypeName(const std::string& holeType) {
    switch (SafeAtoi(holeType.c_str())) {
        case 0:
            return "Plated";
        case 1:
            return "Non-Plated";
        case 2:
            return "Tooling";
        case 3:
            return "Via";
        default:
            return "";
    }
}

double DefaultCutWidth(const GerberFormat& current) {
    return current.IsMetric() ? 0.04 : 0.015;
}

// A word that was never set gives "", which fits no shape in MapApertureRow, so the row stays '?'.
std::string ShapeWordMap::ShapeFor(const std::string& word) const {
    const auto found = names.find(word);
    return found == names.end() ? std::string() : found->second;
}

// words keeps each word once, in the order of first setting, while names holds the latest shape
// for it. The lookup must come before the assignment, which would itself insert the word.
void ShapeWordMap::Set(const std::string& word, const std::string& name) {
    if (names.find(word) == names.end())
        words.push_back(word);
    names[word] = name;
}

void ShapeWordMap::Clear() {
    words.clear();
    names.clear();
}

// ---- The dialogs' checks ----

namespace {

double Number(const std::string& text) {
    return SafeStrtod(text.c_str());
}

int Integer(const std::string& text) {
    return SafeAtoi(text.c_str());
}

std::string G(double value) {
    return fmt::sprintf("%g", value);
}

// Returns false so that a check can store its message and leave in one statement. A check that
// succeeds does not touch problem.
bool Fail(std::string& problem, std::string text) {
    problem = std::move(text);
    return false;
}

}  // namespace

// The limit, 1000 inches or the same length in centimetres, is divided by UnitsScale to be in the
// units of the field values. With inches and a UnitsScale of 0.001 it is 1000000.
double MaximumDimension(const Conversion& c) {
    const double limit = c.out.CurrentGerberFormat.IsMetric() ? 2540.0 : 1000.0;
    return limit / c.units.UnitsScale;
}

// secondLabel decides what the second value means, so the labels are part of the rule and not only
// text for the dialog. "DCode:" asks for 4 to 9999, "Hole:" for a value no larger than the size,
// and another label such as "Y:" only for the maximum. Equal values pass.
bool ValidateDimensions(const Conversion& c, const DimensionsValues& v, std::string& problem) {
    const double maximum = MaximumDimension(c);
    const double size = Number(v.size);
    if (size > maximum)
        return Fail(problem, fmt::sprintf("%s greater than %g.", v.sizeLabel, maximum));
    if (v.secondLabel == "DCode:") {
        const int dcode = Integer(v.second);
        if (dcode < 4 || dcode > 9999)
            return Fail(problem, fmt::sprintf("%s - invalid D Code", v.second));
        return true;
    }
    const double second = Number(v.second);
    if (second > maximum)
        return Fail(problem, fmt::sprintf("%s greater than %g.", v.secondLabel, maximum));
    if (v.secondLabel == "Hole:" && second > size)
        return Fail(problem, "Hole size is greater than outer dimension.");
    return true;
}

// Accepts either a text in angle brackets or a file name that FindFiles can find. A lone "<" has
// no '>' and is looked up as a file.
bool ValidateCustom(const CustomValues& v, std::string& problem) {
    const std::string& text = v.text;
    if (text.empty())
        return Fail(problem, "No file name specified.");
    // A text string stands between '<' and '>'; its first '>' is its last character.
    if (text.front() == '<' && text.find('>') == text.size() - 1) {
        // The 30 include the two brackets, which leaves the 28 characters of the message.
        if (text.size() > 30)
            return Fail(problem, "Text string is longer than 28 characters.");
        if (text.find(' ') != std::string::npos)
            return Fail(problem, "Text string cannot contain spaces.");
        return true;
    }
    std::error_code error;
    if (!FindFiles(text, error).empty())
        return true;
    // FindFiles can come back empty without an error; one is supplied here so that the message has
    // a reason to give.
    if (!error)
        error = std::make_error_code(std::errc::no_such_file_or_directory);
    const std::string description = error.message();
    if (description.empty())
        return Fail(problem, "Invalid file name - " + text);
    return Fail(problem, description);
}

bool ValidateRoundedRectangle(const Conversion& c, const RoundedRectangleValues& v, std::string& problem) {
    const double maximum = MaximumDimension(c);
    if (Number(v.x) > maximum)
        return Fail(problem, fmt::sprintf("X Dimension: greater than %g.", maximum));
    if (Number(v.y) > maximum)
        return Fail(problem, fmt::sprintf("Y Dimension: greater than %g.", maximum));
    if (Number(v.cornerRadius) > maximum)
        return Fail(problem, fmt::sprintf("Corner Radius: greater than %g.", maximum));
    return true;
}

bool ValidateTarget(const Conversion& c, const TargetValues& v, std::string& problem) {
    const double maximum = MaximumDimension(c);
    if (Number(v.dimension) > maximum)
        return Fail(problem, fmt::sprintf("Dimension greater than %g.", maximum));
    // MapApertureRow gives its targets the kind 6, the upper end of this range.
    const int kind = Integer(v.kind);
    if (kind < 0 || kind > 6)
        return Fail(problem, fmt::sprintf("%s is an invalid target ID", v.kind));
    return true;
}

// The other sizes are measured against the outer diameter, so it is read and limited first. An
// outer diameter of 0.1 allows an inner one up to 0.1 and a cut width up to 0.05. Only the first
// rule that is broken is reported.
bool ValidateThermal(const Conversion& c, const ThermalValues& v, std::string& problem) {
    const double maximum = MaximumDimension(c);
    const double outer = Number(v.outerDiameter);
    if (outer > maximum)
        return Fail(problem, fmt::sprintf("Outer diameter cannot be greater than %g.", maximum));
    if (Number(v.innerDiameter) > outer)
        return Fail(problem, "Inner diamer cannot be greater than outer diameter");
    if (Number(v.cutWidth) > outer / 2)
        return Fail(problem, "The cut width cannot be greater than half the outer diameter.");
    if (Integer(v.numberOfCuts) > 8)
        return Fail(problem, "8 is the maximum number of cuts.");
    return true;
}

bool ValidateTool(const Conversion& c, const ToolValues& v, std::string& problem) {
    const double maximum = MaximumDimension(c);
    if (Number(v.diameter) > maximum)
        return Fail(problem, fmt::sprintf("Dimension greater than %g.", maximum));
    if (v.tCode < 1 || v.tCode > 255)
        return Fail(problem, "Valid T Codes are between 1 and 255 inclusive.");
    const int type = Integer(v.holeType);
    if (type < 0 || type > 3)
        return Fail(problem, fmt::sprintf("%s - invalid tool type.", v.holeType));
    return true;
}

// Codes 10 to 9999 pass, and so does "?", the code of a row without a number. Codes 4 to 9 depend
// on two flags in c.emit: Allowed lets them pass, and Asked without Allowed refuses them without a
// question. The function can therefore change c and open a message box.
bool ValidateDCodeText(Conversion& c, const std::string& text) {
    if (text == "?")
        return true;
    const int n = Integer(text);
    if (n >= 10 && n <= 9999)
        return true;
    if (n < 4 || n > 9)
        return false;
    if (c.emit.DCodes4Thru9Allowed != 0)
        return true;
    if (c.emit.DCodes4Thru9Asked != 0)
        return false;
    // Set before the question is put, so that a "no" also counts as an answer and is not asked for
    // again until the flag is cleared.
    c.emit.DCodes4Thru9Asked = 1;
    if (!AskYesNo("D Codes 4 through 9 are reserved D Codes in the Gerber specification.\n"
                  "Do you want to allow redefinition of these D Codes?",
                  {}, MessageIcon::Question))
        return false;
    c.emit.DCodes4Thru9Allowed = 1;
    return true;
}

std::string DCodeResultText(const std::string& text) {
    // "D?" is the text that BuildCodeMapping gives a row without a code.
    if (text == "?")
        return "D?";
    return fmt::sprintf("D%d", Integer(text));
}

// ---- The rows ----

namespace {

// Whether the code field's text can hold a code: a digit or one of D, d, T, t first.
bool LooksLikeCode(const std::string& text) {
    // Only the first character is judged. A word such as "Round" is turned away here, before a
    // number further on in the field could be taken for its code.
    if (text.empty())
        return false;
    const char first = text.front();
    if (static_cast<unsigned char>(first) >= 0x80)
        return false;
    return (first >= '0' && first <= '9') || first == 'D' || first == 'd' || first == 'T' || first == 't';
}

// A shape as a macro: what the row keeps of it once its file is written.
struct MacroResult {
    bool written = false;
    std::string name;
};

}  // namespace

// Replaces the rows with new ones made from the sample lines that are not blank. Each line gets
// its code from the code field; a T-code list then makes tool rows here, and any other list leaves
// shape and dimensions to MapApertureRow.
void CodeMapping::BuildCodeMapping(Conversion& c, const std::vector<std::string>& sampleLines,
                                   const FieldTable& fields, const FieldChoices& choices,
                                   const ShapeWordMap& shapes) {
    const bool quiet = IsQuietMode(c);
    const bool commas = choices.commasAsDecimal != 0;
    // Has to be set before the first MapApertureRow call, which takes its macro scale from it.
    macroWriter.m_metric = c.out.CurrentGerberFormat.IsMetric() ? 1 : 0;
    codeMeaning = choices.codeMeaning;
    rows.clear();
    rows.reserve(sampleLines.size());
    originalLines.clear();

    // source counts the lines that are not blank and addresses the field table, while row
    // addresses rows. They stay equal in an aperture list. In a T-code list with a heading
    // followed by two tools, source runs 0, 1, 2 and the tools take rows 0 and 1.
    int source = -1;
    int row = -1;
    for (std::size_t i = 0; i < sampleLines.size(); ++i) {
        std::string line = GetSampleLine(sampleLines, static_cast<int>(i));
        // Trimmed as the field table's rows are, so that both number the same lines.
        const std::size_t first = line.find_first_not_of(" \t\n\v\f\r");
        if (first == std::string::npos)
            continue;
        line = line.substr(first, line.find_last_not_of(" \t\n\v\f\r") - first + 1);
        // Kept for lines that take no row as well, so originalLines is numbered like source and
        // not like row.
        if (!quiet)
            originalLines.push_back(line);
        ++source;
        if (choices.codeMeaning != CodeIsTCode)
            ++row;

        const std::string codeField = GetFieldText(fields, source, choices.dCodeField, commas);
        // Stays 0 when the field holds no code, and 0 is what turns the code text into "T?" or
        // "D?".
        std::uint32_t n = 0;
        if (LooksLikeCode(codeField))
            n = static_cast<std::uint32_t>(
                std::abs(static_cast<long>(SafeAtoi(SkipToNumber(codeField.c_str())))));
        // Runs for n of 0 too, so the answer for position 0 decides whether such a line still
        // reads "D?".
        if (choices.codeMeaning == CodeIsAperturePosition)
            n = AperturePositionToDCode(n);
        std::string codeText;
        if (choices.codeMeaning == CodeIsTCode)
            codeText = n == 0 ? "T?" : fmt::sprintf("T%u", n);
        else
            codeText = n == 0 ? "D?" : fmt::sprintf("D%u", n);

        if (choices.codeMeaning == CodeIsTCode) {
            // Only a line with a tool code and a drill size is a tool; any other takes no row.
            const double size = GetFieldValue(fields, source, choices.xField, commas, c.units.UnitsIndex);
            // Written as a negation so that a size that is not a number is turned away too.
            if (n == 0 || !(size > 0))
                continue;
            ++row;
            // The row must exist before the setters below, which ignore a number outside rows. The
            // reference stays valid because they add no rows.
            MappingRow& r = rows.emplace_back();
            r.code = codeText;
            // Hole type "0" is the plated one in HoleTypeName.
            SetToolRow(row, G(size), "0");
            // SetToolRow leaves the second value alone; it carries the tool code, which
            // RowToolCode reads before it turns to the row's code.
            r.values.second = codeText;
            SetRowLetter('N', row);
            if (quiet)
                ++quietMappedCount;
            continue;
        }

        // Appended first, because MapApertureRow writes into rows[row].
        rows.emplace_back().code = codeText;
        if (quiet)
            ++quietMappedCount;
        MapApertureRow(c, source, row, n, fields, choices, shapes);
    }
}

// Fills one existing row from the fields of line source. The shape name chooses a branch, which
// sets the letter and the first two values; these are stored together at the end, and further
// values go straight into the row. A shape that is not handled keeps the letter '?', which
// CheckMappingErrors passes over.
void CodeMapping::MapApertureRow(Conversion& c, int source, int row, std::uint32_t n,
                                 const FieldTable& fields, const FieldChoices& f,
                                 const ShapeWordMap& shapes) {
    const bool commas = f.commasAsDecimal != 0;
    const unsigned units = c.units.UnitsIndex;
    const auto text = [&](int field) { return GetFieldText(fields, source, field, commas); };
    const auto value = [&](int field) { return GetFieldValue(fields, source, field, commas, units); };
    // Used where a second dimension comes from the same field as X, as when holeField or yField
    // equals xField.
    const auto lenientX = [&]() { return GetXFieldValue(fields, source, f.xField, commas, units); };
    MappingRow& r = rows[static_cast<std::size_t>(row)];

    const std::string shape = shapes.ShapeFor(text(f.shapeField));
    // Values from 360 up are brought below it, so 450 becomes 90. Negative ones stay as they are,
    // since the macro options take the signed angle.
    int rotation = SafeAtoi(text(f.rotationField).c_str());
    if (rotation >= 360)
        rotation %= 360;
    // A negative quarter turn turns the shape as the positive one of the same position does.
    int quarterRotation = rotation;
    // -90 becomes 270 and -180 becomes 180. The second remainder turns the 360 that -360 would
    // give into 0.
    if (rotation < 0 && rotation % 90 == 0)
        quarterRotation = (rotation % 360 + 360) % 360;

    char letter = '?';
    // The single blank is what rows without dimensions keep, as CheckRowDimensions also writes it.
    std::string first = " ";
    std::string second = " ";

    // Applied only to sizes handed to macroWriter. The texts stored in the row stay in the units
    // of the fields.
    const double scale = c.units.UnitsScale * (macroWriter.m_metric != 0 ? 10.0 : 1.0);
    // Writes one macro into the next macro file: the row then names the file.
    const auto macro = [&](auto write) {
        std::string name;
        std::unique_ptr<OutputFile> file;
        // A false result leaves letter, first and second alone, so the caller can fall back on the
        // plain shape. In quiet mode it is the usual way out.
        if (!WriteMacroFile(c, name, file))
            return false;
        macroWriter.SetOutput(file.get());
        CApertureOptions options;
        options.m_rotation = rotation;
        write(options);
        // Taken back before the file is closed and destroyed, or the writer would keep a pointer
        // to an object that is gone.
        macroWriter.SetOutput(nullptr);
        if (!file->Close()) {
            // The flag is shared with WriteMacroFile: after one message, further macro failures
            // are silent.
            if (!macroFailureShown_) {
                macroFailureShown_ = true;
                ShowMessageUnlessQuiet(c.app, "%s", "Unable to create macro file " + name);
            }
            return false;
        }
        letter = 'M';
        first = name;
        second = " ";
        return true;
    };

    if (shape == "Round" || shape == "Square" || shape == "Diamond" || shape == "Octagon") {
        letter = ProgramShapeLetter(shape);
        const double size = value(f.xField);
        const double hole = f.holeField == f.xField ? lenientX() : value(f.holeField);
        bool asMacro = false;
        // A circle looks the same at any angle, and the other three shapes look the same after a
        // quarter turn. A square at 45 degrees becomes a macro, one at 180 keeps its letter and
        // size.
        if (shape != "Round" && rotation % 90 != 0) {
            asMacro = macro([&](const CApertureOptions& options) {
                if (shape == "Square")
                    macroWriter.WriteSquare(0, size * scale, hole * scale, options);
                else if (shape == "Diamond")
                    macroWriter.WriteDiamond(0, size * scale, size * scale, options);
                else
                    macroWriter.WriteOctagon(0, size * scale, options);
            });
        }
        // Reached without a turn, and also when no macro could be written: the shape is then
        // stored unturned.
        if (!asMacro) {
            first = G(size);
            second = G(hole);
        }
    } else if (shape == "Rectangle" || shape == "Obround" || shape == "Rounded Rectangle" ||
               shape == "Drawn Obround") {
        letter = ProgramShapeLetter(shape);
        // The hole field carries the corner radius for this shape. It is stored before the macro
        // part, which reads it back from the row.
        if (shape == "Rounded Rectangle")
            r.values.third = text(f.holeField);
        const double x = value(f.xField);
        const double y = f.yField == f.xField ? lenientX() : value(f.yField);
        first = G(x);
        second = G(y);
        if (f.rotationField != 0) {
            bool asMacro = false;
            if (rotation % 90 != 0) {
                const double radius = SafeStrtod(r.values.third.c_str());
                asMacro = macro([&](const CApertureOptions& options) {
                    if (shape == "Rectangle")
                        macroWriter.WriteRectangle(0, x * scale, y * scale, options);
                    else if (shape == "Rounded Rectangle")
                        macroWriter.WriteRoundedRectangle(0, x * scale, y * scale, radius * scale, options);
                    else
                        macroWriter.WriteObround(0, 0, 0, x * scale, y * scale, false, options);
                });
            }
            if (!asMacro) {
                // Quarter turns: 0 to 3 count as quarter turns themselves, larger values as degrees.
                const int q = quarterRotation <= 3 ? quarterRotation : quarterRotation / 90;
                if (q == 1 || q == 3)
                    std::swap(first, second);
            }
        }
    } else if (shape == "Custom") {
        letter = 'M';
        // Stored unchanged: ValidateCustom expects a file name or a text in angle brackets here.
        first = text(f.customField);
    } else if (shape == "Target") {
        letter = 'T';
        first = G(value(f.xField));
        second = "6";
    } else if (shape == "Thermal") {
        letter = 'H';
        double outer = value(f.outerField);
        // Zero stands for a missing value throughout this branch, and each size has its own
        // substitute.
        if (outer == 0)
            outer = value(f.xField);
        double cutWidth = value(f.cutWidthField);
        // Divided by UnitsScale to bring the default into the units of the fields, because scale
        // multiplies by it again for a macro.
        if (cutWidth == 0)
            cutWidth = f.cutWidthDefault / c.units.UnitsScale;
        double inner = value(f.innerField);
        // An inner diameter equal to the outer one would leave no ring, so it counts as missing,
        // and the Y field is tried next.
        if (inner == 0 || inner == outer) {
            inner = f.yField == f.xField ? lenientX() : value(f.yField);
            if (inner == 0 || inner == outer) {
                // With a UnitsScale of 1, an outer diameter of 0.1 and a cut width of 0.015 give
                // 0.07, or 0.09 when innerDefault is not 0. An outer diameter of 0.02 would give
                // -0.01 by the first rule and takes 0.016 instead.
                inner = f.innerDefault == 0 ? outer - 2 * cutWidth : outer - 0.01 / c.units.UnitsScale;
                if (inner < 0)
                    inner = outer * 0.8;
            }
        }
        int cuts = SafeAtoi(text(f.cutsField).c_str());
        if (cuts == 0)
            cuts = f.cutsDefault;
        int angle = SafeAtoi(text(f.angleField).c_str());
        // An angle of 0 in the field cannot be told from a missing one and takes the default too.
        if (angle == 0)
            angle = f.angleDefault == 0 ? 45 : 90;
        bool asMacro = false;
        // Quarter turns need a macro here as well: the five values of a thermal row have no place
        // for a rotation.
        if (rotation != 0) {
            asMacro = macro([&](const CApertureOptions& options) {
                macroWriter.WriteThermal(0, outer * scale, inner * scale, angle, cutWidth * scale, cuts, 0.0,
                                         1, options);
            });
        }
        if (!asMacro) {
            first = G(outer);
            second = G(cutWidth);
            r.values.third = G(inner);
            r.values.fourth = fmt::sprintf("%d", cuts);
            r.values.fifth = fmt::sprintf("%d", angle);
        }
    } else if (shape == "Drawn Target") {
        letter = 'Y';
        first = G(value(f.xField));
        // The second value must name another code than the row's own, so D10 itself gets D50. The
        // check of letter 'Y' skips the leading D.
        second = n == 10 ? "D50" : "D10";
    } else if (shape == "Polygon Outline") {
        letter = 'F';
        // The same id that CheckRowDimensions offers for a row whose id is 0.
        first = "100";
    } else if (shape == "Blank\\Unblank") {
        letter = 'B';
    }
    SetRowLetter(letter, row);
    SetRowDimensions(row, first, second);
}

// Gives the caller an open file and its name, or false with file null. The caller has to close the
// file.
bool CodeMapping::WriteMacroFile(Conversion& c, std::string& name, std::unique_ptr<OutputFile>& file) {
    file.reset();
    // A trial writes nothing: identifying a file must not overwrite an earlier conversion's macros.
    if (IsQuietMode(c))
        return false;
    name = fmt::sprintf("_macro_\\%u.mac", macroWriter.m_nextNumber);
    // Counted up before the file is opened, so a number whose file failed is not tried again.
    ++macroWriter.m_nextNumber;
    // Made whenever it is missing: each folder that the wizard converts in needs its own.
    CreateFolderTree("_macro_");
    file = OutputFile::Open(name);
    if (file != nullptr)
        return true;
    if (!macroFailureShown_) {
        macroFailureShown_ = true;
        ShowMessageUnlessQuiet(c.app, "%s", "Unable to create macro file " + name);
    }
    return false;
}

// Sets the values together with xDim and yDim so that they cannot drift apart. The third to fifth
// values are left alone, so callers with more dimensions store those themselves. A row out of
// range is ignored.
void CodeMapping::SetRowDimensions(int row, const std::string& first, const std::string& second) {
    if (row < 0 || row >= RowCount())
        return;
    MappingRow& r = rows[static_cast<std::size_t>(row)];
    r.values.first = first;
    r.values.second = second;
    r.xDim = first;
    r.yDim = second;
}

// Differs from SetRowDimensions in that the hole type goes to the third value and its name to
// yDim. The second value is not touched, because it holds the tool code.
void CodeMapping::SetToolRow(int row, const std::string& size, const std::string& holeType) {
    if (row < 0 || row >= RowCount())
        return;
    MappingRow& r = rows[static_cast<std::size_t>(row)];
    r.values.first = size;
    r.values.third = holeType;
    r.xDim = size;
    r.yDim = HoleTypeName(holeType);
}

void CodeMapping::SetRowLetter(char letter, int row) {
    if (row < 0 || row >= RowCount())
        return;
    rows[static_cast<std::size_t>(row)].letter = std::string(1, letter);
}

// In quiet mode the message is dropped, so callers must go by the result of a check and not by the
// length of errors.
void CodeMapping::AddError(const Conversion& c, const std::string& message, std::uint32_t row) {
    if (IsQuietMode(c))
        return;
    errors.push_back({message, row});
}

void CodeMapping::ReleaseRows() {
    rows.clear();
    // clear keeps the memory; this asks for it to be given back.
    rows.shrink_to_fit();
}

// Brings a text into the "%g" form, with six significant digits: "1.2345678" becomes "1.23457".
std::string CodeMapping::NumberText(const std::string& text) {
    return G(Number(text));
}

// ---- Checking ----

bool CodeMapping::CheckMappingErrors(Conversion& c) {
    c.emit.DCodes4Thru9Asked = 0;
    // No row is checked in quiet mode. The count comes from BuildCodeMapping, which raised it once
    // for each row it made.
    if (IsQuietMode(c)) {
        c.out.RecognizedApertureCount = quietMappedCount;
        return false;
    }
    c.out.RecognizedApertureCount = 0;
    errors.clear();
    // The check itself never asks about D04 to D09: whether they are allowed decides.
    c.emit.DCodes4Thru9Asked = 1;

    bool anyError = false;
    for (int i = 0; i < RowCount(); ++i) {
        const std::string letter = rows[static_cast<std::size_t>(i)].letter;
        const std::string code = rows[static_cast<std::size_t>(i)].code;
        // A row without a shape is neither an error nor counted as recognized.
        if (letter == "?")
            continue;
        const auto rowNumber = static_cast<std::uint32_t>(i);
        if (codeMeaning == CodeIsTCode && letter != "N") {
            // A T-code list carries only drill tools: a row of another shape cannot be written.
            AddError(c, fmt::sprintf("Only NC Tool can be mapped in a T Code list - %s", code), rowNumber);
            anyError = true;
            continue;
        }
        // substr(1) takes off the D or T. In a T-code list the verdict is ignored, since a valid
        // tool code such as T1 is no valid D code.
        if (!ValidateDCodeText(c, code.empty() ? std::string() : code.substr(1)) &&
            codeMeaning != CodeIsTCode) {
            AddError(c, fmt::sprintf("Invalid D Code - %s", code), rowNumber);
            anyError = true;
        }
        // Runs after a bad D code too, so that both problems of a row are listed. Such a row can
        // still be counted, but anyError is already set.
        if (CheckRowDimensions(c, i, letter, true))
            ++c.out.RecognizedApertureCount;
        else
            anyError = true;
    }
    return anyError;
}

namespace {

// The title word and labels of the two-value dialog for a shape letter.
struct DimensionsDialogKind {
    char letter;
    const char* titleWord;
    const char* sizeLabel;
    const char* secondLabel;
};
// EditRowDimensions looks entries up by titleWord and CheckRowDimensions by letter. "Obround"
// stands here twice, which does no harm as long as both entries have the same labels.
constexpr DimensionsDialogKind DimensionsKinds[] = {
    {'C', "Circle", "Size:", "Hole:"},  {'S', "Square", "Size:", "Hole:"}, {'D', "Diamond", "Size:", "Hole:"},
    {'E', "Octagon", "Size:", "Hole:"}, {'R', "Rectangle", "X:", "Y:"},    {'O', "Obround", "X:", "Y:"},
    {'X', "Obround", "X:", "Y:"},
};

// The tool code that a row's texts give: "T%d" of its second value, else the number of its code.
std::int32_t RowToolCode(const MappingRow& r) {
    std::int32_t code = 0;
    // A second value of "T12" gives 12. When it has no such form the row's code is used, so "D10"
    // gives 10, and a row without a number gets 1, the lowest code that ValidateTool accepts.
    if (Scan(r.values.second, "T%d", code) == 1)
        return code;
    code = SafeAtoi(SkipToNumber(r.code.c_str()));
    return code != 0 ? code : 1;
}

}  // namespace

// Handles the shapes with two plain values. With checkOnly the row stays as it is and a problem is
// listed under its number; otherwise the editor works on a copy, which is stored only when it
// returns true. Without an editor the result is false.
bool CodeMapping::EditRowDimensions(Conversion& c, int row, const std::string& titleWord, bool checkOnly,
                                    ShapeDimensionEditor* editor) {
    if (row < 0 || row >= RowCount())
        return false;
    const MappingRow& r = rows[static_cast<std::size_t>(row)];
    DimensionsValues v;
    v.title = titleWord + " Dimensions";
    // The labels must be in place before the check, because ValidateDimensions picks its rule by
    // secondLabel.
    for (const DimensionsDialogKind& kind : DimensionsKinds) {
        if (titleWord == kind.titleWord) {
            v.sizeLabel = kind.sizeLabel;
            v.secondLabel = kind.secondLabel;
            break;
        }
    }
    v.size = NumberText(r.values.first);
    v.second = NumberText(r.values.second);
    if (checkOnly) {
        std::string problem;
        if (ValidateDimensions(c, v, problem))
            return true;
        AddError(c, problem, static_cast<std::uint32_t>(row));
        return false;
    }
    if (editor == nullptr || !editor->EditDimensions(v))
        return false;
    SetRowDimensions(row, NumberText(v.size), NumberText(v.second));
    return true;
}

// Checks a row as the given letter, or lets the user edit it as that shape. The letter comes from
// the caller and is not stored in the row. True means valid, or edited and stored; false means a
// broken rule, a refused edit, no editor, a letter without a case or a row out of range. Each case
// fills its own values object from the row's texts, so an edit that is given up leaves the row
// unchanged.
bool CodeMapping::CheckRowDimensions(Conversion& c, int row, const std::string& letter, bool checkOnly,
                                     ShapeDimensionEditor* editor) {
    if (row < 0 || row >= RowCount() || letter.size() != 1)
        return false;
    const char l = letter.front();
    const auto rowNumber = static_cast<std::uint32_t>(row);
    std::string problem;
    // checkOnly: the rule's verdict, the problem listed; else the dialog through the editor.
    const auto check = [&](bool valid) {
        if (!valid)
            AddError(c, problem, rowNumber);
        return valid;
    };
    const auto canEdit = [&]() { return editor != nullptr; };
    MappingRow& r = rows[static_cast<std::size_t>(row)];

    switch (l) {
        case '?':
        case 'B':
            // These two have no dimensions, so an edit clears what an earlier shape left behind.
            if (!checkOnly)
                SetRowDimensions(row, " ", " ");
            return true;
        case 'C':
        case 'S':
        case 'D':
        case 'E':
        case 'R':
        case 'O':
        case 'X':
            for (const DimensionsDialogKind& kind : DimensionsKinds) {
                if (kind.letter == l)
                    return EditRowDimensions(c, row, kind.titleWord, checkOnly, editor);
            }
            return false;
        case 'M': {
            CustomValues v{r.values.first};
            if (checkOnly)
                return check(ValidateCustom(v, problem));
            if (!canEdit() || !editor->EditCustom(v))
                return false;
            SetRowDimensions(row, v.text, " ");
            return true;
        }
        case 'Q': {
            RoundedRectangleValues v{NumberText(r.values.first), NumberText(r.values.second),
                                     NumberText(r.values.third)};
            if (checkOnly)
                return check(ValidateRoundedRectangle(c, v, problem));
            if (!canEdit() || !editor->EditRoundedRectangle(v))
                return false;
            SetRowDimensions(row, v.x, v.y);
            // SetRowDimensions covers two values only; the corner radius has to be stored
            // separately.
            r.values.third = v.cornerRadius;
            return true;
        }
        case 'T': {
            // The kind stands in the row's second value and the dimension in its first, the
            // reverse of their order here.
            TargetValues v{fmt::sprintf("%d", SafeAtoi(r.values.second.c_str())), NumberText(r.values.first)};
            if (checkOnly)
                return check(ValidateTarget(c, v, problem));
            if (!canEdit() || !editor->EditTarget(v))
                return false;
            SetRowDimensions(row, v.dimension, v.kind);
            return true;
        }
        case 'H': {
            ThermalValues v{NumberText(r.values.first), NumberText(r.values.second),
                            NumberText(r.values.third), fmt::sprintf("%d", SafeAtoi(r.values.fourth.c_str())),
                            fmt::sprintf("%d", SafeAtoi(r.values.fifth.c_str()))};
            if (checkOnly)
                return check(ValidateThermal(c, v, problem));
            if (!canEdit() || !editor->EditThermal(v))
                return false;
            // The row keeps outer diameter, cut width, inner diameter, cuts and angle in this
            // order, the same in which MapApertureRow stores them.
            SetRowDimensions(row, v.outerDiameter, v.cutWidth);
            r.values.third = v.innerDiameter;
            r.values.fourth = v.numberOfCuts;
            r.values.fifth = v.firstCutAngle;
            return true;
        }
        case 'Y': {
            DimensionsValues v;
            v.title = "Drawn Cross";
            v.sizeLabel = "Size:";
            v.secondLabel = "DCode:";
            v.size = NumberText(r.values.first);
            // Steps over the D, so "D50" gives 50. An empty text has nothing to step over and
            // gives 0, which ValidateDimensions refuses as below 4.
            v.second =
                fmt::sprintf("%d", r.values.second.empty() ? 0 : SafeAtoi(r.values.second.c_str() + 1));
            if (checkOnly)
                return check(ValidateDimensions(c, v, problem));
            if (!canEdit() || !editor->EditDimensions(v))
                return false;
            SetRowDimensions(row, v.size, fmt::sprintf("D%d", SafeAtoi(v.second.c_str())));
            return true;
        }
        case 'N': {
            ToolValues v{r.values.third, NumberText(r.values.first), RowToolCode(r)};
            if (checkOnly)
                return check(ValidateTool(c, v, problem));
            if (!canEdit() || !editor->EditTool(v))
                return false;
            // Must not be replaced by SetRowDimensions, which would overwrite the second value and
            // put no hole type name into yDim.
            SetToolRow(row, v.diameter, v.holeType);
            // The tool code the user gave is the row's code.
            r.values.second = fmt::sprintf("T%d", v.tCode);
            // Outside a T-code list the row keeps its first letter: D12 given the tool code 15
            // becomes D15.
            const char prefix = codeMeaning == CodeIsTCode || r.code.empty() ? 'T' : r.code.front();
            r.code = fmt::sprintf("%c%d", prefix, v.tCode);
            return true;
        }
        case 'F': {
            if (checkOnly)
                return true;
            int id = SafeAtoi(r.values.first.c_str());
            // An id of 0 stands for none, and the editor starts from the default instead.
            if (id == 0)
                id = 100;
            PolygonValues v{fmt::sprintf("%d", id)};
            if (!canEdit() || !editor->EditPolygon(v))
                return false;
            SetRowDimensions(row, v.id, " ");
            return true;
        }
        default:
            return false;
    }
}

}  // namespace kestrovane
