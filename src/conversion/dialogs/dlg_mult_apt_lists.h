#pragma once

// "Select Aperture List": a file that holds several aperture lists (sections of one report, or
// lists for several Gerber files) is converted one list at a time, and the user picks which.
//
//     LIST.APT contains multiple aperture lists.
//     Please select one to import.
//     [ List 3        v ]              OK   Cancel

#include <memory>
#include <string>
#include <vector>

#include "platform/dialog.h"

namespace kestrovane {

class CDlgMultAptLists : public ModalDialog {
  public:
    // The combo box holds at most this many lists.
    static constexpr int MaxNames = 255;

    // apertureFilePath is the file as messages show it.
    explicit CDlgMultAptLists(std::string apertureFilePath);

    // Appends the name of one list; false (and nothing added) once the dialog holds MaxNames.
    bool AddName(std::string name);
    int Count() const { return static_cast<int>(m_names.size()); }

    // The message above the choice, "<file> contains multiple aperture lists.", and the names in
    // the combo box, the first one selected.
    void OnInitDialog();
    // OK with the combo box on `selection`: that list is the one to convert.
    void OnOK(int selection);

    // The index of the list chosen with OK (0 until then).
    int m_selected = 0;
    std::vector<std::string> m_names;
    std::string m_message;

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;

  private:
    std::string apertureFilePath_;
};

}  // namespace kestrovane
