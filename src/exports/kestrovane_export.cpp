#include "exports/kestrovane_export.h"

#include <algorithm>
#include <string>

#include "conversion/driver.h"
#include "conversion/environment_file.h"
#include "conversion/source_table.h"
#include "exports/dialogs/dlg_kestrovane.h"
#include "exports/import_call.h"
#include "platform/message_box.h"
#include "support/parameter_list.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

// What the import converts, and how.
struct ImportChoice {
    std::string fileName;
    std::string typeName;
    bool isWizardLayout = false;
    bool builtIn = false;
    bool useWizard = false;
    bool autoLoad = false;
};

// A comma cannot stand in a value of a parameter list, so a file name carries each as a TAB.
std::string ReplaceChar(std::string text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

bool IsWizardLayoutTitle(ExportsModule& m, const std::string& value) {
    const std::vector<std::string> titles = ListWizardLayouts(m);
    return std::any_of(titles.begin(), titles.end(),
                       [&](const std::string& title) { return EqualNoCase(title, value); });
}

// The file and its type as the parameter list gives them: "FileN", "FileT" (a source name by its
// beginning, or the title of a saved layout), else a guess; "AutoLoad".
void ReadParameters(ExportsModule& m, ImportChoice& choice) {
    Conversion& c = m.conversion;
    const ParameterList params(c.app.m_params);
    std::string value;
    if (params.GetValue("FileN", value))
        choice.fileName = ReplaceChar(value, '\t', ',');
    if (params.GetValue("FileT", value)) {
        const int index = FindStringNoCase(value.c_str(), ApertureSourceNames);
        if (index >= 0) {
            c.CurrentApertureSource = static_cast<ApertureSourceId>(index);
            choice.builtIn = true;
            choice.typeName = ApertureSourceNames[static_cast<std::size_t>(index)];
        } else {
            c.CurrentApertureSource = NoApertureSource;
            if (IsWizardLayoutTitle(m, value)) {
                choice.typeName = value;
                choice.isWizardLayout = true;
            }
        }
    } else if (!choice.fileName.empty()) {
        choice.typeName = FindMatchingWizardLayout(m, choice.fileName);
        if (!choice.typeName.empty()) {
            choice.isWizardLayout = true;
        } else {
            c.CurrentApertureSource = GuessApertureSourceOfFile(m, choice.fileName);
            if (IsApertureSource(c.CurrentApertureSource)) {
                choice.builtIn = true;
                choice.typeName = ApertureSourceNames[c.CurrentApertureSource];
            }
        }
    }
    bool autoLoad = false;
    if (params.GetBool("AutoLoad", autoLoad))
        choice.autoLoad = autoLoad;
}

// The import dialog, until it ends with a file whose type is known. False when it was cancelled.
bool ChooseInDialog(ExportsModule& m, ImportChoice& choice) {
    Conversion& c = m.conversion;
    CDlgKestrovane dialog(m, true, std::string(), choice.fileName);
    dialog.m_typeName = choice.typeName;
    dialog.m_autoLoad = choice.autoLoad;
    for (;;) {
        if (dialog.DoModal() != DialogOk)
            return false;
        if (dialog.m_useWizard || dialog.SelectedIndex() >= 0)
            break;
        // No type chosen: the file's own says which.
        const std::string title = FindMatchingWizardLayout(m, dialog.PathName());
        if (!title.empty()) {
            dialog.ChooseLayout(title);
            break;
        }
        const ApertureSourceId source = GuessApertureSourceOfFile(m, dialog.PathName());
        if (IsApertureSource(source)) {
            dialog.ChooseSource(source);
            break;
        }
        if (!c.app.IsQuiet())
            ShowMessageBox("Unable to guess Aperture Type.\nPlease select Aperture Type.", MessageButtons::Ok,
                           MessageIcon::Error);
    }

    choice.fileName = dialog.m_useWizard ? dialog.m_wizardFile : dialog.PathName();
    ParameterList result(c.app.m_result);
    // The caller may have named the file and the type by their short keys ("FileN=", "FileT="):
    // those go too, or a replay of the list would find them before the choice made here.
    result.Remove("FileN");
    result.Remove("FileT");
    result.SetValue("FileName", ReplaceChar(choice.fileName, ',', '\t'));
    result.SetValue("FileType", dialog.m_typeName);
    result.SetBool("AutoLoadGerberFiles", dialog.m_autoLoad);
    choice.autoLoad = dialog.m_autoLoad;
    choice.useWizard = dialog.m_useWizard;
    if (dialog.m_useWizard) {
        choice.isWizardLayout = false;
        return true;
    }
    choice.isWizardLayout = dialog.LayoutChosen();
    if (!choice.isWizardLayout)
        c.CurrentApertureSource = dialog.SourceChosen();
    choice.builtIn = !choice.isWizardLayout;
    choice.typeName = dialog.m_typeName;
    return true;
}

}  // namespace

bool RunKestrovane(ExportsModule& m, IMPORT_APERTURE_INFO& info) {
    Conversion& c = m.conversion;
    BeginExportCall(c, info);
    ImportChoice choice;
    choice.autoLoad = info.autoLoad != 0;
    if (!c.app.m_params.empty())
        ReadParameters(m, choice);

    if (c.app.m_params.empty() || choice.fileName.empty() || !(choice.builtIn || choice.isWizardLayout)) {
        if (!ChooseInDialog(m, choice)) {
            // Cancelled: the record stays as it was.
            CloseConversionFiles(c);
            return false;
        }
    }
    info.autoLoad = choice.autoLoad ? 1 : 0;

    if (info.wildcardImport == 0) {
        c.units.UnitsScale = 1.0;
    } else if (!choice.isWizardLayout) {
        ApplyUnitsSettings(c, info);
    }

    return ConvertAndStoreResults(c, choice.fileName, info.wildcardImport != 0, choice.isWizardLayout,
                                  choice.useWizard, choice.typeName, info);
}

}  // namespace kestrovane

// ---- The export ----

bool Kestrovane(IMPORT_APERTURE_INFO* info) {
    return kestrovane::RunApertureExport(info, kestrovane::RunKestrovane);
}
