#pragma once

// "Import Aperture Files": the file dialog of the aperture import, with the type of the list.
//
// Beside the file list it has the drop-down list "Type:" and the buttons "Guess Type", "Use
// Wizard" and "Options". The type list holds first the titles of the saved wizard layouts, then
// the 112 source formats in id order, so a built-in source sits at m_wizardCount + its id. The
// index is an int: any number of saved layouts fits.

#include <memory>
#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "platform/dialog.h"

namespace kestrovane {

struct ExportsModule;

class CDlgKestrovane : public ModalDialog {
  public:
    // open: a dialog that opens an existing file (else one that names a file to write);
    // defaultExtension: added to a name typed without one (may be empty); fileName: the file the
    // dialog starts with. When it names no existing file the dialog starts in the current folder.
    CDlgKestrovane(ExportsModule& module, bool open, std::string defaultExtension, std::string fileName);
    ~CDlgKestrovane() override;

    // ---- The type list ----

    // The titles of the saved layouts at the head of the list (in place of those there before).
    void AddWizardTypes();
    // The whole list: the layouts, then the source names; the entry equal to m_typeName is
    // selected, none when there is none.
    void FillTypeList();
    const std::vector<std::string>& TypeList() const { return types_; }
    // The selected entry, -1 when none.
    int SelectedIndex() const { return selected_; }
    void SelectIndex(int index);
    // The selection names a saved layout, or the guess of the import found one.
    bool LayoutChosen() const;
    // The built-in source that the selection names; NoApertureSource for a layout or nothing.
    ApertureSourceId SourceChosen() const;
    // After a guess of the import: the layout with this title, or the built-in source.
    void ChooseLayout(const std::string& title);
    void ChooseSource(ApertureSourceId source);

    // ---- What the buttons do ----

    // Guess Type for the file named in the dialog.
    void OnGuessType(const std::string& path);
    // Use Wizard for the file named in the dialog; true when the dialog ends (with OK).
    bool OnUseWizard(const std::string& path);
    // Options: the options dialog, then the layouts listed anew.
    void OnOptions();
    // When the window goes: m_typeName := the selected entry ("" when none).
    void OnDestroy();

    // The file that the dialog ended with (or starts with).
    const std::string& PathName() const { return fileName_; }

    std::string m_initialDir;
    bool m_autoLoad = false;
    bool m_useWizard = false;
    std::string m_wizardFile;
    // The number of layout titles at the head of the type list.
    int m_wizardCount = 0;
    // The type shown when the dialog opens, and the type chosen when it ends.
    std::string m_typeName;

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;

  private:
    struct Window;
    // Shows the list and the selection in the window, when there is one.
    void ShowTypeList();

    ExportsModule& module_;
    bool open_;
    std::string defaultExtension_;
    std::string fileName_;
    std::vector<std::string> types_;
    int selected_ = -1;
    bool layoutGuessed_ = false;
    // The window while it is shown.
    std::unique_ptr<Window> window_;
};

}  // namespace kestrovane
