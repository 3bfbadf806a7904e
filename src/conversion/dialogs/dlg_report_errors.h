#pragma once

// "Error Report Generated": tells the user that the conversion wrote an error report, and opens it
// on request.

#include <memory>
#include <string>

#include "platform/dialog.h"

namespace kestrovane {

class DlgReportErrors : public ModalDialog {
  public:
    explicit DlgReportErrors(std::string path);

    // Shows the dialog. Without a display the report itself is printed on standard error, since
    // it is removed once the conversion ends.
    int DoModal() override;

    // Opens the report with the desktop's program for it, or in the library's own read-only text
    // window when the desktop has none.
    void OnViewErrorReport();

    const std::string& m_path() const { return path_; }
    const std::string& m_fileName() const { return fileName_; }
    const std::string& m_message() const { return message_; }

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;

  private:
    std::string path_;
    std::string fileName_;
    std::string message_;
};

}  // namespace kestrovane
