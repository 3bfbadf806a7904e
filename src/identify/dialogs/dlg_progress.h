#pragma once

// "Exploring Directory": the modeless window of a folder walk. It names the file being scanned
// and has a Cancel button, which sets the cancel mark that the walk tests after each file:
//
//     Scanning file :  top.gbr
//                                  Cancel

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "support/app.h"

class QDialog;

namespace kestrovane {

class CDlgProgress {
  public:
    // cancelled is the cancel mark (ProgressCancelled) that Cancel sets.
    explicit CDlgProgress(std::uint8_t& cancelled);
    // The window goes with the object.
    ~CDlgProgress();
    CDlgProgress(const CDlgProgress&) = delete;
    CDlgProgress& operator=(const CDlgProgress&) = delete;

    // Makes the window with the title and shows and activates it; without a display there is
    // none, and the walk runs all the same.
    void Create(const std::string& title);
    // The file being scanned, shown at once.
    void SetText(std::string_view text);
    const std::string& Text() const { return text_; }
    // Cancel: the mark is set, and the walk ends at its next file.
    void OnCancel();

    // The window while there is one; null otherwise.
    QDialog* Window() const;

  private:
    struct Window;
    std::uint8_t& cancelled_;
    std::string text_;
    std::unique_ptr<struct Window> window_;
};

// The text into the progress window of the running walk (app.m_pProgressDlg, when there is one),
// then the waiting window events handled, so that the window stays responsive and its Cancel
// button works. False when the walk was cancelled.
bool PumpProgress(CKestrovaneApp& app, const std::uint8_t& cancelled, std::string_view text);

}  // namespace kestrovane
