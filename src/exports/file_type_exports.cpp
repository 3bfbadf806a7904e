/*
 * Finds out what kind of CAM file a path names and, unless told to be quiet, lets the user confirm
 * it. GuessFileType fills the caller's record and may show a dialog, while FileType only returns a
 * short type name; both scan with FullGuess, so saved wizard layouts take part, and both use the
 * first result. ExploreDirectory passes a folder on to its namesake in the namespace. The exports
 * work on the one shared module state, and when the work throws they close the conversion's files
 * and return false or an empty text.
 */
#include "exports/file_type_exports.h"

#include <exception>
#include <new>
#include <string>

#include "conversion/environment_file.h"
#include "conversion/errors.h"
#include "conversion/source_table.h"
#include "identify/board_size.h"
#include "identify/cam_file_types.h"
#include "identify/dialogs/dlg_guess_file_edit_format.h"
#include "identify/dialogs/dlg_guess_file_view.h"
#include "identify/import_directory.h"
#include "identify/import_settings.h"
#include "platform/gui.h"
#include "platform/message_box.h"
#include "support/parameter_list.h"
#include "support/paths.h"

namespace kestrovane {

namespace {

// Types that the host loads as they are, without a dialog: archives, DXF, Barco DPF, GDSII text,
// IPC-2581, ODB++ and Gerber job files.
bool IsShownWithoutDialog(CAM_FILE::TYPE type) {
    switch (type) {
        case CAM_FILE::Zip:
        case CAM_FILE::Pak:
        case CAM_FILE::Arj:
        case CAM_FILE::Lzh:
        case CAM_FILE::Dxf:
        case CAM_FILE::Dpf:
        case CAM_FILE::GdsText:
        case CAM_FILE::Ipc2581:
        case CAM_FILE::OdbPlusPlus:
        case CAM_FILE::GerberJobFile:
            return true;
        // A type not listed, such as CAM_FILE::Aperture, goes on to one of the two dialogs in
        // RunGuessFileType.
        default:
            return false;
    }
}

// The types whose number format the user may correct.
bool HasFormatToEdit(CAM_FILE::TYPE type) {
    return IsGerberType(type) || IsNcDrillType(type);
}

// Measures the file again with the record's format; a fatal reading problem ends the measuring
// and the record keeps what it has.
void RescanQuietly(Conversion& c, IMPORT_SCAN_CONTEXT& context, CFileInfo& record, const std::string& path) {
    // Only the two conversion jumps are swallowed; other exceptions pass on to the export. The
    // caller is not told that the measuring broke off.
    try {
        RescanFile(c, context, record, path, true);
    } catch (const ConversionAbortJump&) {
    } catch (const ConversionEndJump&) {
    }
}

}  // namespace

CamFileGuess FullGuess(ExportsModule& m) {
    CamFileGuess guess;
    // The lambda holds the module by reference, so the guess must not outlive the module state it
    // was made from.
    guess.findWizardLayout = [&m](Conversion&, const std::string& path) {
        return FindMatchingWizardLayout(m, path);
    };
    return guess;
}

std::string GuessTypeText(ExportsModule& m, const CFileInfo& record) {
    if (record.m_type != CAM_FILE::Aperture)
        return std::string(CamFileTypeName(record.m_type)) + " file.";
    // The layout or source format that recognises the list, when one does.
    std::string name = FindMatchingWizardLayout(m, record.m_path);
    // A saved layout takes precedence: the built-in sources are tried only when no layout matches.
    if (name.empty()) {
        const ApertureSourceId source = GuessApertureSourceOfFile(m, record.m_path);
        if (IsApertureSource(source))
            name = ApertureSourceNames[source];
    }
    return name + " aperture" + " file.";
}

bool RunGuessFileType(ExportsModule& m, IMPORT_GUESSFILE& guess, KSV_VERBOSE_MODE mode,
                      const char* settings) {
    Conversion& c = m.conversion;
    CKestrovaneApp& app = m.theApp;
    // Set before the path is checked and not put back at the end, so the mode stays in the module
    // state after the call, even when the path is null.
    app.VerboseMode = mode;
    if (guess.path == nullptr)
        return false;
    const std::string path = guess.path;

    IMPORT_SCAN_CONTEXT context(m.CurrentBoardLimits);
    if (settings != nullptr) {
        // The list works on a local string, which has to live until the settings have been taken
        // from it.
        std::string text = settings;
        ParameterList list(text);
        context.m_settings.ExchangeSettings(list, false);
    } else {
        context.Reset();
    }
    // Needed on both branches and before the guess, so that the scan runs under this call's
    // settings and not under those of an earlier one.
    context.m_settings.MakeCurrent();

    CamFileGuess scan = FullGuess(m);
    GuessCamFileGuarded(c, context, path, scan);
    // In quiet mode the false result is the only sign that nothing matched.
    if (context.m_results.empty()) {
        if (!app.IsQuiet())
            ShowMessageBox("No file type match found for:\n" + FileNameOf(path), MessageButtons::Ok,
                           MessageIcon::Error);
        return false;
    }
    // The record is filled before any dialog opens, so it holds the first result even when the
    // user cancels and the call returns false.
    guess.info = context.m_results.front();
    const CAM_FILE::TYPE type = guess.info.m_type;

    if (app.IsQuiet()) {
        // No one confirms the format: a drill file that does not state it gets it guessed anew.
        if (HasFormatToEdit(type))
            RescanQuietly(c, context, guess.info, path);
        return true;
    }
    if (IsShownWithoutDialog(type))
        return true;

    const std::string typeText = GuessTypeText(m, guess.info);
    if (HasFormatToEdit(type)) {
        // The settings are passed on only when the caller gave some; a null pointer tells the
        // dialog that there are none.
        CDlgGuessFileEditFormat dialog(c, m.CurrentBoardLimits, typeText, guess,
                                       settings != nullptr ? &context.m_settings : nullptr);
        // Whatever ends the dialog other than Cancel counts as agreement.
        return dialog.DoModal() != DialogCancel;
    }
    CDlgGuessFileView dialog(path, typeText);
    return dialog.DoModal() != DialogCancel;
}

const char* RunFileType(ExportsModule& m, const char* path) {
    IMPORT_SCAN_CONTEXT context(m.CurrentBoardLimits);
    CamFileGuess guess = FullGuess(m);
    // A null path is scanned as an empty one, because a std::string must not be built from a null
    // pointer.
    GuessCamFileGuarded(m.conversion, context, path != nullptr ? path : "", guess);
    if (context.m_results.empty())
        return "";
    const int type = context.m_results.front().m_type;
    // The name is looked up from the type number, so the returned pointer does not point into the
    // scan context, which ends here.
    return CAM_FILE::ShortName(type);
}

}  // namespace kestrovane

// ---- The exports ----

bool GuessFileType(IMPORT_GUESSFILE* guess, KSV_VERBOSE_MODE mode, const char* settings) {
    using namespace kestrovane;
    if (guess == nullptr)
        return false;
    ExportsModule& module = Module();
    // The two jumps end the guess without a notice, while other exceptions print one. A normal
    // result returns from inside the try block, so the closing below runs only after an exception.
    try {
        return RunGuessFileType(module, *guess, mode, settings);
    } catch (const ConversionAbortJump&) {
    } catch (const ConversionEndJump&) {
    } catch (const std::exception& e) {
        PrintNotice(std::string("the file type guess failed: ") + e.what());
    } catch (...) {
        PrintNotice("the file type guess failed");
    }
    CloseConversionFiles(module.conversion);
    return false;
}

extern "C" const char* FileType(const char* path) {
    using namespace kestrovane;
    ExportsModule& module = Module();
    // std::bad_alloc has to be caught before its base std::exception. It prints nothing, since
    // composing the notice would itself need memory.
    try {
        return RunFileType(module, path);
    } catch (const std::bad_alloc&) {
    } catch (const std::exception& e) {
        PrintNotice(std::string("the file type guess failed: ") + e.what());
    } catch (...) {
        PrintNotice("the file type guess failed");
    }
    CloseConversionFiles(module.conversion);
    return "";
}

std::string ExploreDirectory(const char* folder) {
    using namespace kestrovane;
    ExportsModule& module = Module();
    try {
        // The qualified name calls the three-argument function of the namespace, not this export;
        // a null folder goes on as an empty text.
        return kestrovane::ExploreDirectory(module.conversion, module.CurrentBoardLimits,
                                            folder != nullptr ? folder : "");
    } catch (const std::exception& e) {
        PrintNotice(std::string("the folder could not be explored: ") + e.what());
    } catch (...) {
        PrintNotice("the folder could not be explored");
    }
    CloseConversionFiles(module.conversion);
    return {};
}
