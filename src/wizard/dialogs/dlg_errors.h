#pragma once

// "Errors Found": the modeless list in which the mapping page shows the problems of its rows, one
// line per problem. Selecting a line selects its row on the page.
//
// The problems themselves are the mapping's (CodeMapping::errors); this is their window, which
// exists from Create (when the page's window is made) to Destroy and is shown or hidden.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "wizard/code_mapping.h"

class QWidget;

namespace kestrovane {

class CDlgErrors {
  public:
    CDlgErrors();
    ~CDlgErrors();
    CDlgErrors(const CDlgErrors&) = delete;
    CDlgErrors& operator=(const CDlgErrors&) = delete;

    // The lines of the list, one per error, with the rows they belong to; nothing selected.
    void SetErrors(const std::vector<MappingError>& errors);
    const std::vector<MappingError>& Errors() const { return errors_; }

    // What selecting a line does: the owner selects the error's row (and the line of the file).
    using RowSelected = std::function<void(std::uint32_t row)>;
    // Makes the window, hidden. It belongs to owner, so that it takes input while the owner is
    // modal and stays in front of it. False when it cannot be made.
    bool Create(QWidget* owner, RowSelected onSelect);
    void Destroy();
    void Show();
    void Hide();
    bool IsVisible() const;
    // The window while it exists; null otherwise.
    QWidget* Window() const;

  private:
    struct WindowParts;
    void ShowLines();

    std::vector<MappingError> errors_;
    RowSelected onSelect_;
    std::unique_ptr<WindowParts> window_;
};

}  // namespace kestrovane
