/*
 * Turns a wizard layout into the text of its .wzd file and back, and moves it to and from the
 * working state of the pages. On the way out GatherTemplate fills a CWizardTemplate, and
 * SaveTemplate checks the name, settles the directory and writes the result of WizardTemplateText.
 * On the way in Read parses the file and ApplyTemplateValues puts the record into
 * TemplateSheetData, whose FillFieldPreview must run before GetFieldText or GetFieldValue has
 * cells to read. Reader and writer share one fixed line order, so a change to one needs the same
 * change in the other.
 */
#include "wizard/wizard_template.h"

#include <fmt/printf.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <memory>

#include "conversion/source_table.h"
#include "conversion/units.h"
#include "platform/files.h"
#include "platform/input_stream.h"
#include "platform/message_box.h"
#include "support/folders.h"
#include "support/line_input.h"
#include "support/messages.h"
#include "support/registry.h"
#include "support/scan.h"
#include "wizard/layout_matching.h"

namespace kestrovane {

CWizardTemplate::CWizardTemplate(const GerberFormat& current) {
    cutWidthDefault = DefaultCutWidth(current);
}

// ---- Writing ----

namespace {

// "%g", unless six digits would change the number: then the shortest text that reads back exactly.
std::string ExactNumberText(double value) {
    // 0.015 prints as "0.015" and is kept, but 0.1234567 would print as "0.123457", so to_chars
    // writes that one.
    std::string text = fmt::sprintf("%g", value);
    if (SafeStrtod(text.c_str()) == value)
        return text;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Breaks 6, 14 and 22 give "6, 14, 22", and an empty list gives "". SplitListItems undoes this, so
// the separator must stay a comma and one blank.
template <typename Item, typename Format>
std::string JoinItems(const std::vector<Item>& items, Format format) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i != 0)
            text += ", ";
        text += format(items[i]);
    }
    return text;
}

}  // namespace

// The keys, with their blanks and colon, are the patterns that Read scans for. A non-zero columns
// value is written as a "Columns" line and comes back as 1.
std::string WizardTemplateText(const CWizardTemplate& t) {
    std::string s;
    const auto line = [&s](const char* key, std::int32_t value) {
        s += fmt::sprintf("%s : %d\n", key, value);
    };
    line("Units Index", t.unitsIndex);
    line("Start Import Line", t.startLine);
    if (t.columns != 0) {
        s += "Columns : " +
             JoinItems(t.breaks,
                       [](std::uint32_t b) { return fmt::sprintf("%d", static_cast<std::int32_t>(b)); }) +
             "\n";
    } else {
        line("Tab", t.tab);
        line("Space", t.space);
        line("Comma", t.comma);
        line("Semicolon", t.semicolon);
        line("CharToDigit", t.charToDigit);
        line("DigitToChar", t.digitToChar);
        s += "Other : " + JoinItems(t.otherSeparators, [](const std::string& o) { return o; }) + "\n";
        line("Treat Consecutive Separators as one", t.consecutiveAsOne);
        s += "Text Qualifier : " + t.textQualifier + "\n";
    }
    line("Aperture Position", t.codeMeaning);
    line("D Code", t.dCodeField);
    line("Shape", t.shapeField);
    line("Custom", t.customField);
    line("X", t.xField);
    line("Y", t.yField);
    line("Hole", t.holeField);
    line("Rotation", t.rotationField);
    line("Outer", t.outerField);
    line("Inner", t.innerField);
    line("Inner Default", t.innerDefault);
    line("Cuts", t.cutsField);
    line("Cuts Default", t.cutsDefault);
    line("Cut Width", t.cutWidthField);
    s += "Cut Width Default : " + ExactNumberText(t.cutWidthDefault) + "\n";
    line("Angle", t.angleField);
    line("Angle Default", t.angleDefault);
    s += "Shapes :\n";
    // shapeNames may be shorter than shapeWords; a word without a name is written with nothing
    // after the "= " and reads back with an empty name.
    for (std::size_t i = 0; i < t.shapeWords.size(); ++i) {
        const std::string name = i < t.shapeNames.size() ? t.shapeNames[i] : std::string();
        s += "\t" + t.shapeWords[i] + " = " + name + "\n";
    }
    line("Guess Mode", t.guessMode);
    // Only the setting that belongs to the mode is written: the strings for 1, the row count for
    // 2, neither for other values. Read recognises what follows the mode by its key.
    if (t.guessMode == 1) {
        s += "Guess Strings :\n";
        for (const std::string& guess : t.guessStrings)
            s += "\t" + guess + "\n";
    } else if (t.guessMode == 2) {
        line("Guess Number Mapped", t.guessNumberMapped);
    }
    line("Comma", t.commasAsDecimal);
    return s;
}

bool SaveTemplate(const CKestrovaneApp& app, const CWizardTemplate& t, const std::string& typeName,
                  bool noOverwritePrompt) {
    // The name becomes a file name in the wizard directory, and nothing else.
    if (typeName.empty()) {
        ShowMessageBox("Please enter a type name.", MessageButtons::Ok, MessageIcon::Information);
        return false;
    }
    if (typeName.find_first_of("/\\") != std::string::npos) {
        ShowMessageBox("The type name " + typeName + " cannot contain \\ or /.", MessageButtons::Ok,
                       MessageIcon::Information);
        return false;
    }

    // A directory picked here goes into the registry before the folder is made, so the next save
    // finds it even when this one fails further down.
    std::string directory = GetWizardDirectory();
    if (directory.empty()) {
        if (!BrowseForFolder(app, directory,
                             "Please select the directory where you would like to store your wizard files."))
            return false;
        if (!WriteRegistryString(HKEY_CURRENT_USER, WizardRegistryKey, WizardDirectoryValue,
                                 directory.c_str())) {
            ShowErrorUnlessQuiet(app, "Unable to set wizard directory in the registry");
            return false;
        }
        CreateFolderTree(directory);
    }
    // Catches both a stored directory that is no longer there and a picked one that could not be
    // made above.
    if (!IsFolder(directory)) {
        if (!AskYesNo(directory + " does not exist.  Would you like to create it?"))
            return false;
        // A folder that cannot be made shows when the file cannot be written.
        CreateFolderTree(directory);
    }

    const std::string path = WizardTemplatePath(directory, typeName);
    if (!noOverwritePrompt && PathExists(path)) {
        if (!AskYesNo("The file " + path + " already exits. Do you want to overwrite it?", {},
                      MessageIcon::Question))
            return false;
    }
    // Null entries are skipped first, as a std::string must not be compared with a null pointer.
    // The comparison is exact, so upper and lower case count.
    for (const char* name : ApertureSourceNames) {
        if (name != nullptr && typeName == name) {
            ShowMessageBox("The type name " + typeName + " is already being used.", MessageButtons::Ok,
                           MessageIcon::Information);
            return false;
        }
    }

    // The old file stays whole until the new one is: a layout is work the user would miss.
    const std::string text = WizardTemplateText(t);
    // Becomes true once ReplaceFile has reached the callback, which lets the message below tell a
    // failed write from a file that could not be opened.
    bool opened = false;
    const bool written = ReplaceFile(path, [&](OutputFile& out) {
        opened = true;
        out.Write(text);
        return !out.Failed();
    });
    if (!written) {
        ShowMessageUnlessQuiet(app, opened ? "Unable to write %s." : "Unable to open %s.", path);
        return false;
    }
    return true;
}

// ---- Reading ----

namespace {

// The lines of a .wzd file, read as text: CR LF or LF ends a line, Ctrl-Z ends the text. A line
// past the end reads as empty.
class TemplateLines {
  public:
    // One CR before the LF is dropped; a further CR stays in the line. `pending` keeps a last line
    // that has no LF and avoids an empty extra line when there is one. A read error after a good
    // open also gives false, so Read reports it as a file it could not open.
    bool Load(const std::string& path) {
        std::unique_ptr<InputStream> stream = InputStream::Open(path);
        if (stream == nullptr)
            return false;
        std::string line;
        bool pending = false;
        for (int byte = stream->Get(); byte >= 0 && byte != 0x1A; byte = stream->Get()) {
            if (byte == '\n') {
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                lines_.push_back(std::move(line));
                line.clear();
                pending = false;
            } else {
                line += static_cast<char>(byte);
                pending = true;
            }
        }
        if (pending) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines_.push_back(std::move(line));
        }
        return !stream->Failed();
    }

    // Makes the next line current; false (and an empty current line) past the end.
    bool Next() {
        if (next_ < lines_.size()) {
            current_ = lines_[next_++];
            return true;
        }
        current_.clear();
        return false;
    }
    // The reference is to the one current_ string, so the next call of Next changes the text
    // behind it. Finish with it, or copy it, before moving on.
    const std::string& Current() const { return current_; }

  private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    std::string current_;
};

// Scans into a temporary, so a line that does not match leaves `value` alone. The optional
// "Default" lines in Read depend on this to keep the record's own numbers.
bool ScanInt(const std::string& line, const char* pattern, std::int32_t& value) {
    std::int32_t v = 0;
    if (Scan(line, pattern, v) != 1)
        return false;
    value = v;
    return true;
}

std::string TrimmedText(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\n\v\f\r");
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\n\v\f\r") - first + 1));
}

// The list after "Columns : " or "Other : ", items separated by ", ". An item may itself be a
// comma, which stands alone or is followed by the ", " of the next item.
std::vector<std::string> SplitListItems(std::string_view rest) {
    // The items "," and "|" are written as ",, |": the first test takes ",, " as a comma item and
    // leaves "|". In "|, ," the "|" ends at position 1, three characters go, and the "," left
    // alone is the last item.
    std::vector<std::string> items;
    while (!rest.empty()) {
        if (rest.front() == ',' && (rest.size() == 1 || rest.starts_with(",, "))) {
            items.emplace_back(",");
            rest.remove_prefix(rest.size() == 1 ? 1 : 3);
            continue;
        }
        const std::size_t comma = rest.find(',');
        if (comma == std::string_view::npos) {
            items.emplace_back(rest);
            break;
        }
        items.emplace_back(rest.substr(0, comma));
        // The comma and the blank behind it.
        rest.remove_prefix(std::min(rest.size(), comma + 2));
    }
    return items;
}

}  // namespace

bool CWizardTemplate::Read(Conversion& c, bool quiet) {
    // Ends Read with false; `message` is a format whose %s takes the path. Values and list items
    // read before the failure stay in the record.
    const auto fail = [&](const char* message) {
        if (!quiet)
            ShowErrorUnlessQuiet(c.app, fmt::sprintf(message, path));
        return false;
    };

    TemplateLines file;
    if (!file.Load(path))
        return fail("Unable to open %s");
    const auto next = [&file]() -> const std::string& {
        file.Next();
        return file.Current();
    };

    // Read as 32 bits and checked against the range before the narrowing to int8_t, where 257
    // would turn into 1.
    std::int32_t units = 0;
    if (!ScanInt(next(), "Units Index : %d", units) || units < 0 || units >= static_cast<int>(UnitsNameCount))
        return fail("Unable to read units from %s");
    unitsIndex = static_cast<std::int8_t>(units);
    // The conversion's units change here and not at the end, so they stay changed when a later
    // line cannot be read.
    SetUnitsIndex(c, static_cast<unsigned>(units));

    if (!ScanInt(next(), "Start Import Line : %d", startLine))
        return fail("Unable to read start import line from %s");

    // `third` refers to the reader's current line. It must be tested for "Columns" and scanned for
    // "Tab" before the following next() replaces the text; the || chain below runs left to right
    // and so keeps that order.
    const std::string& third = next();
    if (third.starts_with("Columns : ")) {
        columns = 1;
        for (const std::string& item : SplitListItems(std::string_view(third).substr(10))) {
            // A break at column 0 is a break too; only an empty list item is none.
            if (!TrimmedText(item).empty())
                breaks.push_back(static_cast<std::uint32_t>(SafeAtoi(item.c_str())));
        }
    } else {
        const char* const separatorMessage = "Unable to read field separator information from %s";
        if (!ScanInt(third, "Tab : %d", tab) || !ScanInt(next(), "Space : %d", space) ||
            !ScanInt(next(), "Comma : %d", comma) || !ScanInt(next(), "Semicolon : %d", semicolon) ||
            !ScanInt(next(), "CharToDigit : %d", charToDigit) ||
            !ScanInt(next(), "DigitToChar : %d", digitToChar))
            return fail(separatorMessage);
        const std::string& others = next();
        if (!others.starts_with("Other : "))
            return fail(separatorMessage);
        for (std::string& item : SplitListItems(std::string_view(others).substr(8))) {
            if (!item.empty())
                otherSeparators.push_back(std::move(item));
        }
        if (!ScanInt(next(), "Treat Consecutive Separators as one : %d", consecutiveAsOne))
            return fail("Unable to read consecutive separators information in %s");
        const std::string& qualifier = next();
        if (!qualifier.starts_with("Text Qualifier :"))
            return fail("Unable to read text qualifier information in %s");
        // The 16 characters are the key with its colon. One blank after it is taken as the
        // separator and may be missing; with two blanks the second is the value, which trimming
        // would empty, so the untrimmed text is used then.
        std::string_view value = std::string_view(qualifier).substr(16);
        if (value.starts_with(' '))
            value.remove_prefix(1);
        // The qualifier as written; a blank qualifier stays a blank.
        const std::string trimmed = TrimmedText(value);
        textQualifier = trimmed.empty() ? std::string(value) : trimmed;
    }

    struct FieldLine {
        const char* pattern;
        std::int32_t* field;
        const char* message;
    };
    // These lines are required, in this order. The first that does not match ends the read with
    // its own message, and the values before it are already stored through the pointers.
    const FieldLine fieldLines[] = {
        {"Aperture Position : %d", &codeMeaning,
         "Unable to read what the D Code field number represents in %s"},
        {"D Code : %d", &dCodeField, "Unable to read D Code field number in %s"},
        {"Shape : %d", &shapeField, "Unable to read shape field number in %s"},
        {"Custom : %d", &customField, "Unable to read custom file name field number in %s"},
        {"X : %d", &xField, "Unable to read X field number in %s"},
        {"Y : %d", &yField, "Unable to read Y field number in %s"},
        {"Hole : %d", &holeField, "Unable to read Hole field number in %s"},
        {"Rotation : %d", &rotationField, "Unable to read rotation field number in %s"},
        {"Outer : %d", &outerField, "Unable to read outer field number in %s"},
        {"Inner : %d", &innerField, "Unable to read inner field number in %s"},
    };
    for (const FieldLine& f : fieldLines) {
        if (!ScanInt(next(), f.pattern, *f.field))
            return fail(f.message);
    }

    // Files of older versions have no "Default" lines: the record keeps its own values.
    next();
    // An optional line is tried on the current line, and the reader moves on only when it matches.
    // If "Cuts : 0" follows "Inner : 0" directly, this scan fails, innerDefault stays, and the
    // same line is tried as "Cuts" below.
    if (ScanInt(file.Current(), "Inner Default : %d", innerDefault))
        next();
    if (!ScanInt(file.Current(), "Cuts : %d", cutsField))
        return fail("Unable to read number of cuts field number in %s");
    next();
    if (ScanInt(file.Current(), "Cuts Default : %d", cutsDefault))
        next();
    if (!ScanInt(file.Current(), "Cut Width : %d", cutWidthField))
        return fail("Unable to read cut width field number in %s");
    next();
    {
        double width = 0;
        if (Scan(file.Current(), "Cut Width Default : %lf", width) == 1) {
            cutWidthDefault = width;
            next();
        }
    }
    if (!ScanInt(file.Current(), "Angle : %d", angleField))
        return fail("Unable to read angle field number in %s");
    next();
    if (ScanInt(file.Current(), "Angle Default : %d", angleDefault))
        next();

    if (!file.Current().starts_with("Shapes :"))
        return fail("Unable to read shape mapping information in %s");
    // "<TAB>word = shape": the program shape names hold no '=', so the last one separates.
    bool more = file.Next();
    while (more) {
        const std::string& pair = file.Current();
        // TAB "A=B = Round" is split at the second '=', giving the word "A=B" and the shape
        // "Round". A line that is no such pair ends the loop and stays current for the "Guess
        // Mode" scan.
        const std::size_t equals = pair.rfind('=');
        if (pair.empty() || pair.front() != '\t' || equals == std::string::npos)
            break;
        shapeWords.push_back(TrimmedText(std::string_view(pair).substr(1, equals - 1)));
        shapeNames.push_back(TrimmedText(std::string_view(pair).substr(equals + 1)));
        more = file.Next();
    }

    std::int32_t mode = 0;
    // A file that ends after its shapes is still accepted: the current line is then empty, the
    // scans from here on match nothing, the guess settings keep their values and commasAsDecimal
    // becomes 0.
    if (ScanInt(file.Current(), "Guess Mode : %d", mode)) {
        guessMode = mode;
        if (mode != 0) {
            next();
            if (file.Current().starts_with("Guess Strings :")) {
                // Stops at the first line without a TAB, which is then current for the "Comma"
                // scan below. Only the TAB is cut off, so blanks at either end of a string are
                // kept.
                while (file.Next() && file.Current().starts_with('\t'))
                    guessStrings.push_back(file.Current().substr(1));
            } else if (ScanInt(file.Current(), "Guess Number Mapped : %d", guessNumberMapped)) {
                next();
            }
        } else {
            next();
        }
    } else {
        next();
    }

    // This is the decimal-comma choice; the separator line with the same key was read much
    // earlier. It is set to 0 first because the scan leaves it alone when the line is absent.
    commasAsDecimal = 0;
    ScanInt(file.Current(), "Comma : %d", commasAsDecimal);
    return true;
}

// ---- Comparing ----

bool CWizardTemplate::IsSame(const CWizardTemplate& o) const {
    // Only the members that the chosen delimiting uses are compared, so separators left in a
    // fixed-columns record make no difference. The shape lists are compared in order: the same
    // pairs in another order count as a different layout.
    if (unitsIndex != o.unitsIndex || startLine != o.startLine || columns != o.columns)
        return false;
    if (columns != 0) {
        if (breaks != o.breaks)
            return false;
    } else {
        if (tab != o.tab || space != o.space || comma != o.comma || semicolon != o.semicolon ||
            charToDigit != o.charToDigit || digitToChar != o.digitToChar)
            return false;
        if (otherSeparators != o.otherSeparators || consecutiveAsOne != o.consecutiveAsOne ||
            textQualifier != o.textQualifier)
            return false;
    }
    if (Fields() != o.Fields())
        return false;
    return shapeNames == o.shapeNames && shapeWords == o.shapeWords;
}

// ---- The wizard's working state ----

bool TemplateSheetData::LoadSampleLines(const CKestrovaneApp& app, std::int32_t* count) {
    // The qualified name reaches the free function; without it the lookup would stop at this
    // member.
    return kestrovane::LoadSampleLines(app, inputPath, sample, count);
}

void TemplateSheetData::FillFieldPreview() {
    // The cells come from the breaks or separators as they are now, so a change to those needs
    // another call. The commas-as-decimal choice is applied when a cell is read and needs no
    // refill.
    if (delimitingMode != 0)
        FillFixedColumnFields(breaks, sample.lines, fieldPreview);
    else
        separators.RefreshSplitPreview(sample.lines, fieldPreview);
    step = 4;
}

std::string TemplateSheetData::GetFieldText(int row, int fieldNumber) const {
    return kestrovane::GetFieldText(fieldPreview, row, fieldNumber, fields.commasAsDecimal != 0);
}

double TemplateSheetData::GetFieldValue(int row, int fieldNumber, unsigned unitsIndex) const {
    return kestrovane::GetFieldValue(fieldPreview, row, fieldNumber, fields.commasAsDecimal != 0, unitsIndex);
}

void TemplateSheetData::GatherTemplate(const Conversion& c, CWizardTemplate& t) const {
    t.unitsIndex = static_cast<std::int8_t>(c.units.UnitsIndex);
    t.startLine = startLine;
    // The members of the other delimiting stay as they were in t; WizardTemplateText and IsSame
    // pass over them.
    t.columns = delimitingMode;
    if (t.columns != 0) {
        t.breaks = breaks;
    } else {
        t.tab = tab;
        t.space = space;
        t.comma = comma;
        t.semicolon = semicolon;
        t.charToDigit = separators.charToDigit;
        t.digitToChar = separators.digitToChar;
        t.otherSeparators = otherSeparators;
        t.consecutiveAsOne = separators.consecutiveAsOne;
        t.textQualifier = separators.textQualifier;
    }
    t.SetFields(fields);
    // Emptied first, since t may already hold the words of a saved type. Adding to both lists in
    // one step keeps them parallel.
    t.shapeWords.clear();
    t.shapeNames.clear();
    for (const std::string& word : shapes.words) {
        t.shapeWords.push_back(word);
        t.shapeNames.push_back(shapes.ShapeFor(word));
    }
}

void TemplateSheetData::ApplyTemplateValues(const CWizardTemplate& t) {
    startLine = t.startLine;
    // The breaks are added to those present, so the list must be empty beforehand: a second call
    // with 6, 14 would give 6, 14, 6, 14. For separated fields delimitingMode is not touched and
    // has to be 0 already.
    if (t.columns == 1) {
        delimitingMode = 1;
        breaks.insert(breaks.end(), t.breaks.begin(), t.breaks.end());
    } else {
        tab = t.tab;
        space = t.space;
        comma = t.comma;
        semicolon = t.semicolon;
        // The boxes and otherSeparators hold the choices one by one, while separatorSet joins them
        // for the splitting. Both must be filled here, or the pages and the preview would
        // disagree.
        separators.separatorSet +=
            MakeSeparatorSet(t.tab != 0, t.space != 0, t.comma != 0, t.semicolon != 0, {});
        separators.charToDigit = t.charToDigit;
        separators.digitToChar = t.digitToChar;
        for (const std::string& other : t.otherSeparators) {
            otherSeparators.push_back(other);
            separators.separatorSet += other;
        }
        separators.consecutiveAsOne = t.consecutiveAsOne;
        separators.textQualifier = t.textQualifier;
    }
    fields = t.Fields();
    for (std::size_t i = 0; i < t.shapeWords.size(); ++i)
        shapes.Set(t.shapeWords[i], i < t.shapeNames.size() ? t.shapeNames[i] : std::string());
}

}  // namespace kestrovane
