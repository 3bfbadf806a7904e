#pragma once

// The widths of the columns of a list or a grid, kept in step with the list's real size. A page
// or a dialog fills its lists while it is being built, before its window has the size that its
// layout gives it, so widths taken from the list's width then would fit a list of another size.

#include <functional>

class QAbstractItemView;
class QFileDialog;
class QHeaderView;

namespace kestrovane {

// Runs fit now, and again whenever the list's viewport is shown or resized: the widths that fit
// sets follow the list's real width, at its first showing and after every resize.
void KeepColumnsFitted(QAbstractItemView& list, std::function<void()> fit);

// The width that a column's heading needs to be read whole.
int HeadingWidth(const QHeaderView& header, int column);

// Each column gets an equal share of the list's client width less margin pixels, but never less
// than its heading needs (a list too narrow for them scrolls). The shares are taken again whenever
// the list is shown or resized (KeepColumnsFitted).
void ShareColumnWidths(QAbstractItemView& list, QHeaderView& header, int margin);

// A file dialog of the library's own (not the desktop's) opens wide enough for its list of files in
// detail, and the list's Size, Type and Date Modified columns take what their texts need, the name
// the rest, at every size: a size of "109.5 KiB" or a type of "MATLAB file" is never cut short.
void FitFileDialogColumns(QFileDialog& window);

}  // namespace kestrovane
