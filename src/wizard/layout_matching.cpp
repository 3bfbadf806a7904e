/*
 * Keeps the folder of saved layouts in the registry and decides which layout recognises a file.
 * FindMatchingWizardLayout reads the layouts one after another and tests each by its guess mode,
 * either searching the file's lines for strings or running a full split and mapping without a
 * window. The steps share the Conversion: its quiet bit, its input stream and
 * RecognizedApertureCount, through which a trial hands back its result.
 */
#include "wizard/layout_matching.h"

#include <new>
#include <system_error>

#include "conversion/errors.h"
#include "conversion/input_files.h"
#include "conversion/units.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "support/line_input.h"
#include "support/messages.h"
#include "support/paths.h"
#include "support/registry.h"
#include "wizard/wizard_template.h"

namespace kestrovane {

std::string GetWizardDirectory() {
    return ReadRegistryString(HKEY_CURRENT_USER, WizardRegistryKey, WizardDirectoryValue);
}

bool SetWizardDirectory(const CKestrovaneApp& app, const std::string& directory) {
    if (WriteRegistryString(HKEY_CURRENT_USER, WizardRegistryKey, WizardDirectoryValue, directory.c_str()))
        return true;
    ShowErrorUnlessQuiet(app, "Unable to set wizard directory in the registry");
    return false;
}

std::string WizardTemplatePath(const std::string& directory, const std::string& typeName) {
    return JoinPath(directory, typeName + ".wzd");
}

void ListWizardLayouts(std::vector<std::string>& titles, const std::string& folder) {
    const std::string directory = folder.empty() ? GetWizardDirectory() : folder;
    if (directory.empty())
        return;
    std::error_code error;
    // The pattern can match folders too, so these are passed over; titles already in the list
    // stay.
    for (const FoundFile& found : FindFiles(JoinPath(directory, "*.wzd"), error)) {
        if (!found.isFolder)
            titles.push_back(FileTitleOf(found.name));
    }
}

namespace {

// Restores the quiet bit of a conversion when a block is left.
class QuietBitKept {
  public:
    // Takes the bit at construction, so it must be created before the mode is changed; the
    // destructor puts it back on a return and on an exception alike.
    explicit QuietBitKept(Conversion& c) : c_(c), quiet_(IsQuietMode(c)) {}
    ~QuietBitKept() { SetQuietMode(c_, quiet_); }
    QuietBitKept(const QuietBitKept&) = delete;
    QuietBitKept& operator=(const QuietBitKept&) = delete;

  private:
    Conversion& c_;
    bool quiet_;
};

void TrialOfSavedLayout(Conversion& c, TemplateSheetData& sheet) {
    const std::string directory = GetWizardDirectory();
    if (directory.empty())
        return;
    CWizardTemplate& t = sheet.savedTemplate;
    t.typeName = sheet.typeName;
    t.path = WizardTemplatePath(directory, sheet.typeName);
    // Stopping here leaves the count of mapped rows unset, and RunWizardTrial still returns true;
    // a caller that compares the count has to clear it first.
    if (!t.Read(c, false))
        return;
    sheet.ApplyTemplateValues(t);
    // Every line of the file is split and mapped: the start line has no effect here.
    sheet.LoadSampleLines(c.app, &sheet.lineCount);
    // The layout's own units replace the inches that RunWizardTrial starts with, before the
    // mapping is built.
    SetUnitsIndex(c, static_cast<unsigned>(t.unitsIndex));
    sheet.FillFieldPreview();
    sheet.mapping.BuildCodeMapping(c, sheet.sample.lines, sheet.fieldPreview, sheet.fields, sheet.shapes);
    sheet.mapping.CheckMappingErrors(c);
}

// A line holds every string, in order, each found from where the previous one was found.
bool HoldsStringsInOrder(std::string_view line, const std::vector<std::string>& strings) {
    std::size_t from = 0;
    for (const std::string& s : strings) {
        const std::size_t found = line.find(s, from);
        if (found == std::string_view::npos)
            return false;
        // The search resumes at the start of the match, not behind it, so strings may overlap: in
        // "D10 ROUND", "D10" is found at 0 and "10 R" at 1. "ROUND" then "D10" fails, as nothing
        // is found from 4 on. An empty list holds for every line.
        from = found;
    }
    return true;
}

// Whether a line of the file at path holds all identification strings.
bool FileHoldsGuessStrings(Conversion& c, const std::string& path, const std::vector<std::string>& strings) {
    if (!SwitchInputFile(c, path))
        return false;
    bool matched = false;
    try {
        c.input.InputLineNumber = 0;
        while (ReadStreamLine(c.input, *c.input.InputFile, path, TranslationMode::Ascii) == 0) {
            std::string_view line(c.input.InputLine);
            if (!line.empty() && line.back() == '\n')
                line.remove_suffix(1);
            if (HoldsStringsInOrder(line, strings)) {
                matched = true;
                break;
            }
        }
    } catch (const ConversionAbortJump&) {
        // A file that cannot be read to its end matches no layout; the search itself goes on.
        c.errors.ConversionFlags &= ~ConversionAborted;
    } catch (const ConversionEndJump&) {
    } catch (const InputReadFailure&) {
    }
    // Reached after a match, at the end of the file and after each exception caught above, so the
    // input is let go before the next layout is tried.
    c.input.InputFile.reset();
    return matched;
}

}  // namespace

bool RunWizardTrial(Conversion& c, const std::string& typeName, const std::string& path) {
    const QuietBitKept keep(c);
    SetQuietMode(c, true);
    try {
        // The caller's format is overwritten and, unlike the quiet bit, not put back.
        c.out.CurrentGerberFormat = GerberFormat{};
        auto sheet = std::make_unique<TemplateSheetData>();
        sheet->inputPath = path;
        sheet->openSaved = true;
        sheet->typeName = typeName;
        c.units.UnitsIndex = Inches;
        TrialOfSavedLayout(c, *sheet);
        return true;
    } catch (const std::bad_alloc&) {
        if (!c.app.IsQuiet())
            ShowMessageBox("Out of memory");
        return false;
    }
}

std::string FindMatchingWizardLayout(Conversion& c, const std::string& path) {
    // On for the layouts and left on: the guess that follows is quiet too.
    SetQuietMode(c, true);
    const std::string directory = GetWizardDirectory();
    if (directory.empty())
        return {};
    std::error_code error;
    for (const FoundFile& found : FindFiles(JoinPath(directory, "*.wzd"), error)) {
        if (found.isFolder)
            continue;
        std::string typeName = FileTitleOf(found.name);
        CWizardTemplate layout(c.out.CurrentGerberFormat);
        layout.typeName = typeName;
        layout.path = WizardTemplatePath(directory, typeName);
        if (!layout.Read(c, false))
            continue;
        // A layout with any other guess mode is passed over.
        if (layout.guessMode == 1) {
            if (FileHoldsGuessStrings(c, path, layout.guessStrings))
                return typeName;
        } else if (layout.guessMode == 2) {
            // Cleared for each layout, since a trial that ends early would otherwise be judged by
            // the count of the one before. With guessNumberMapped 5, a count of 5 matches and 4
            // does not; with 0, a trial that maps nothing matches too.
            c.out.RecognizedApertureCount = 0;
            if (RunWizardTrial(c, typeName, path) &&
                static_cast<std::int32_t>(c.out.RecognizedApertureCount) >= layout.guessNumberMapped)
                return typeName;
        }
    }
    return {};
}

}  // namespace kestrovane
