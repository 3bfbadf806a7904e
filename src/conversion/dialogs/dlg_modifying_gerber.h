#pragma once

// "Modifying Gerber File(s)...": the progress window of a rewrite of Gerber files. It runs
// modeless while the copy goes on; the copy moves its bar and hands it the waiting window events
// once per step, which is how a press of its Cancel button is noticed.
//
// The window is optional: without a display, CreateModeless builds nothing and succeeds, and the
// bar and the status text are kept as values only.

#include <cstdint>
#include <memory>
#include <string>

namespace kestrovane {

class CDlgModifyingGerber {
  public:
    // cancelled is the cancel mark that a press of Cancel sets (ProgressCancelled).
    explicit CDlgModifyingGerber(std::uint8_t& cancelled);
    ~CDlgModifyingGerber();
    CDlgModifyingGerber(const CDlgModifyingGerber&) = delete;
    CDlgModifyingGerber& operator=(const CDlgModifyingGerber&) = delete;

    // Builds the window without a parent and shows it. False when it cannot be built; true
    // without a display, where nothing is shown.
    bool CreateModeless();
    // Closes the window; the values stay.
    void DestroyWindow();
    bool HasWindow() const;
    // Makes the window the active one.
    void Activate();

    // The bar: its range, its position and the size of one step. A step past the upper end
    // stays there.
    void SetRange(int lower, int upper);
    void SetPos(int position);
    void SetStep(int step);
    void StepIt();
    int Position() const { return position_; }

    // The text above the bar, shown once UpdateData hands it to the window.
    void SetStatusText(std::string text) { m_status = std::move(text); }
    const std::string& StatusText() const { return m_status; }
    void UpdateData();

    // Cancel (the button, Escape or closing the window): sets the cancel mark and hides the
    // window; the copy ends at its next byte.
    void OnCancel();

  private:
    struct Window;

    void ShowPosition();

    std::unique_ptr<Window> window_;
    std::uint8_t& cancelled_;
    int lower_ = 0;
    int upper_ = 100;
    int position_ = 0;
    int step_ = 1;
    std::string m_status;
};

}  // namespace kestrovane
