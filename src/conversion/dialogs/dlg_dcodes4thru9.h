#pragma once

// "D04 - D09": D codes 4 to 9 are reserved in the Gerber format, and the aperture list defines
// some. The user allows them for the rest of the call, or skips them.

#include <memory>

#include "platform/dialog.h"

namespace kestrovane {

class CDlgDcodes4Thru9 : public ModalDialog {
  public:
    enum Choice { Allow = 0, Skip = 1 };

    CDlgDcodes4Thru9();

    // The radio buttons: Allow (0) or Skip (1); Allow at first.
    int m_choice = Allow;

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;
};

}  // namespace kestrovane
