#include "support/controls/button_with_action.h"

namespace kestrovane {

CButtonWithAction::CButtonWithAction(std::function<void()> action, QWidget* parent)
    : QPushButton(parent), action_(std::move(action)) {
    // An exception must not cross Qt's event handling, so a missing action is no call at all.
    connect(this, &QPushButton::clicked, this, [this] {
        if (action_)
            action_();
    });
}

}  // namespace kestrovane
