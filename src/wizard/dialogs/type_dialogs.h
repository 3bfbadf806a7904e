#pragma once

// The dialogs that manage the saved aperture-list types (the ".wzd" files) beside the wizard's
// pages: "Save Aperture List Type" saves the layout the wizard has learnt, "Guess Routine for ..."
// edits how format guessing recognises a type, and "Options" shows and changes the wizard
// directory and the autoload setting and opens the guess routine of any saved type.
//
// A type's guess routine is its guess mode (0 the type is never guessed, 1 it holds the
// guess strings in this order on one line, 2 a trial run maps at least the guess number of rows),
// its guess strings and its guess number.

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "wizard/wizard_template.h"

namespace kestrovane {

class CTmplSheet;
struct Conversion;

// "Guess Routine for <type>": edits the guess routine of a template in place, on OK only.
class CDlgTypeGuessRoutine : public ModalDialog {
  public:
    CDlgTypeGuessRoutine(Conversion& c, CWizardTemplate* t);

    std::string m_typeName;
    std::int32_t m_guessMode = 0;
    std::int32_t m_guessNumber = 4;
    std::vector<std::string> m_strings;
    // The sample file's text, lines ended by CR LF.
    std::string m_fileText;

    // The window's start: the template's values.
    void OnInitDialog();
    // "<-- Add" with the text selected in the file box: appended to the strings; with nothing
    // selected, the message that says so and false.
    bool AddString(const std::string& selected);
    // "Remove -->": the string at index goes (nothing for an index that names none).
    void RemoveString(int index);
    // "Select File -->" once a file is chosen: its first 300 lines become the file text. False,
    // after the open error, when it cannot be read (the text stays as it was).
    bool LoadSampleFile(const std::string& path);
    // OK: the template gets the mode, the number and the strings (in place of its own).
    void OnOK();

    // Which controls the mode enables: the strings with their buttons and Select File (mode 1),
    // the number (mode 2).
    static bool StringsEnabled(std::int32_t mode) { return mode == 1; }
    static bool NumberEnabled(std::int32_t mode) { return mode == 2; }

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;

  private:
    Conversion& c_;
    CWizardTemplate* template_;
};

// "Save Aperture List Type ": saves the wizard's layout under a type name.
class CDlgSaveType : public ModalDialog {
  public:
    CDlgSaveType(Conversion& c, std::string typeName, CTmplSheet* sheet);

    // The layout to save, gathered from the sheet's pages.
    CWizardTemplate m_template;
    std::string m_typeName;

    // The window's start: the layout gathered.
    void OnInitDialog();
    // "Add To Guess Routine" with the name entered: a saved type of that name lends its guess
    // routine, which the guess routine dialog then edits.
    void OnAddToGuessRoutine(const std::string& typeName);
    // OK with the name entered: the layout gathered again and saved (asking before it replaces a
    // type). True when it was saved; the sheet then counts it as saved.
    bool OnOK(const std::string& typeName);

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;

  private:
    Conversion& c_;
    CTmplSheet* sheet_;
};

// "Options": the wizard directory, the autoload setting, and the saved types' guess routines.
class CDlgOptions : public ModalDialog {
  public:
    CDlgOptions(Conversion& c, bool autoLoad);

    std::string m_wizardDirectory;
    bool m_autoLoad = false;
    // The titles of the directory's types, and the one selected ("" when none).
    std::vector<std::string> m_types;
    std::string m_selectedType;

    // The types of the dialog's wizard directory, listed anew (nothing when it is empty).
    void FillTypeList();
    // "Change" once a folder is chosen: it becomes the dialog's directory and its types are listed.
    void ChangeDirectory(const std::string& folder);
    // "Edit": the guess routine of the selected type, saved when the dialog ends with OK.
    void OnEditGuessRoutine();
    // OK: a directory other than the stored one is stored. False when storing it failed.
    bool OnOK();

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;

  private:
    struct Window;
    void ShowTypes();

    Conversion& c_;
    Window* window_ = nullptr;
};

}  // namespace kestrovane
