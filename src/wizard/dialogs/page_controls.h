#pragma once

// Small pieces that the wizard's page windows share: a table of fields shown in a grid, the wait
// cursor, the file's text in a list. Only the pages' .cpp files include this.

#include <QAbstractItemView>
#include <QFont>
#include <QGuiApplication>
#include <QTableWidget>

#include <string>
#include <string_view>

#include "wizard/field_splitting.h"

namespace kestrovane {

// Shows a table in a grid: one column "Field 1", "Field 2", ... per field, of equal widths that
// share the grid's width less 20 pixels (again whenever the grid is shown or resized), and a row
// per row of the table.
void ShowFieldTable(QTableWidget& grid, const FieldTable& table);

// The wait cursor while a page reads the file or splits it; nothing without a QApplication.
class PageWaitCursor {
  public:
    PageWaitCursor();
    ~PageWaitCursor();
    PageWaitCursor(const PageWaitCursor&) = delete;
    PageWaitCursor& operator=(const PageWaitCursor&) = delete;

  private:
    bool active_ = false;
};

// A font of fixed pitch for the lines of a file, so that their columns line up.
QFont FixedPitchFont(int pointSize);

}  // namespace kestrovane
