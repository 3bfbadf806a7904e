#pragma once

// "Aperture Wheel Size": a wheel list is read for a wheel of its own size (the file's aperture
// count) or for a 24-position wheel.

#include <memory>
#include <string>

#include "platform/dialog.h"

namespace kestrovane {

class CDlgWheel : public ModalDialog {
  public:
    explicit CDlgWheel(unsigned apertureCount);

    // The texts of the two choices: the file's aperture count, and "24".
    std::string FirstChoiceText() const;
    // 0: the file's own size; 1: 24 positions.
    int ChosenIndex() const { return chosen_; }
    void SetChosenIndex(int index) { chosen_ = index == 1 ? 1 : 0; }

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;

  private:
    unsigned apertureCount_;
    int chosen_ = 0;
};

}  // namespace kestrovane
