#pragma once

// What every dialog shares. A dialog class is a plain object with its values and rules; it has no
// window until DoModal builds one, so its header needs no Qt:
//
//     class CDlgUnits2 : public ModalDialog {
//       public:
//         CDlgUnits2() : ModalDialog("Aperture List Units", "Units") {}
//       protected:
//         std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;  // in the .cpp:
//     };
//
//     std::unique_ptr<QDialog> CDlgUnits2::CreateWindow(QWidget* owner) {
//         auto window = std::make_unique<QDialog>(owner);
//         auto ui = std::make_shared<Ui::CDlgUnits2>();   // from resources/CDlgUnits2.ui
//         ui->setupUi(window.get());
//         QObject::connect(ui->buttonBox, &QDialogButtonBox::accepted, window.get(), [this, ui, w =
//         window.get()] {
//             if (Validate(*ui)) w->accept();                // stays open on a problem
//         });
//         return window;
//     }
//
// Without a display DoModal builds nothing and answers DialogCancel, with a line on standard error
// that names the dialog and the parameter that would have answered it.

#include <memory>
#include <string>
#include <string_view>

class QDialog;
class QWidget;

namespace kestrovane {

// Results of DoModal. A dialog may end with other codes of its own (QDialog::done(code)).
inline constexpr int DialogOk = 1;
inline constexpr int DialogCancel = 2;

class ModalDialog {
  public:
    virtual ~ModalDialog();
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    // Builds the window, runs it modally and returns DialogOk when it was accepted, DialogCancel
    // when it was rejected or closed, or the code it ended with. The window is gone on return.
    virtual int DoModal();

    const std::string& Title() const { return title_; }
    const std::string& AnswerParameter() const { return answerParameter_; }

  protected:
    // title names the dialog in the line printed without a display; answerParameter, when not
    // empty, is the key of a parameter list that answers the dialog.
    explicit ModalDialog(std::string title, std::string answerParameter = {});

    void SetTitle(std::string title) { title_ = std::move(title); }
    void SetAnswerParameter(std::string answerParameter) { answerParameter_ = std::move(answerParameter); }

    // Builds the window from its .ui file and connects its handlers. owner is the window it
    // belongs to (may be null). Called by DoModal only when there is a display.
    virtual std::unique_ptr<QDialog> CreateWindow(QWidget* owner) = 0;

  private:
    std::string title_;
    std::string answerParameter_;
};

// The line printed when a dialog cannot be shown: it was cancelled, and which parameter answers it.
void PrintDialogCancelled(std::string_view title, std::string_view answerParameter);

}  // namespace kestrovane
