#pragma once

// A push button that runs one action when it is clicked. A button without an action does nothing.

#include <QPushButton>

#include <functional>

namespace kestrovane {

class CButtonWithAction : public QPushButton {
    Q_OBJECT

  public:
    explicit CButtonWithAction(std::function<void()> action = {}, QWidget* parent = nullptr);

    void SetAction(std::function<void()> action) { action_ = std::move(action); }
    const std::function<void()>& Action() const { return action_; }

  private:
    std::function<void()> action_;
};

}  // namespace kestrovane
