#pragma once

// "Aperture List Units": the user picks the units of the aperture list's sizes, with the file's
// content shown beside the list of units.

#include <memory>
#include <string>

#include "platform/dialog.h"

namespace kestrovane {

struct Conversion;

class CDlgUnits2 : public ModalDialog {
  public:
    explicit CDlgUnits2(Conversion& c);
    ~CDlgUnits2() override;

    // Fills the values that the window shows: its title, the caption of the file's content, the
    // content itself and the selection (the current units). DoModal calls it.
    void OnInitDialog();
    // Applies the selected units.
    void OnOK();

    // "Units used in <file name>".
    const std::string& WindowTitle() const { return windowTitle_; }
    // "File content of <file name>".
    const std::string& ContentCaption() const { return contentCaption_; }
    // The lines of the file, each line end as CR LF.
    const std::string& FileText() const { return fileText_; }
    // The selected index of UnitsNames.
    unsigned Selection() const { return selection_; }
    void SetSelection(unsigned index) { selection_ = index; }

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;

  private:
    void LoadFileText();

    Conversion& c_;
    std::string windowTitle_;
    std::string contentCaption_;
    std::string fileText_;
    unsigned selection_ = 0;
};

}  // namespace kestrovane
