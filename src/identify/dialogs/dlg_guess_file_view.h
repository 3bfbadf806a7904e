#pragma once

// "Scan File Result": what a file other than Gerber or NC drill was identified as, with a button
// that opens it.
//
//     This file has been identified as:
//     [AutoCad DXF file.                  ]
//                        OK   Cancel   View File

#include <memory>
#include <string>

#include "platform/dialog.h"

namespace kestrovane {

class CDlgGuessFileView : public ModalDialog {
  public:
    CDlgGuessFileView(std::string path, std::string typeText);
    ~CDlgGuessFileView() override;

    // The title names the file; View File is enabled.
    void OnInitDialog();
    // Opens the file with the desktop's program for it, else in the library's text window.
    void OnViewFile();

    std::string m_typeText;
    // The file name without its folder.
    std::string m_fileName;
    std::string m_path;
    bool m_viewFileEnabled = false;

    const std::string& WindowTitle() const { return windowTitle_; }

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;

  private:
    std::string windowTitle_;
};

}  // namespace kestrovane
