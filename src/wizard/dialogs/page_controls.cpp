/*
 * Fills a grid from a table of split fields, holds the wait cursor for the length of a scope and
 * makes a font of fixed pitch.
 */
#include "wizard/dialogs/page_controls.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHeaderView>

#include <fmt/printf.h>

#include "platform/display_text.h"
#include "support/controls/column_widths.h"

namespace kestrovane {

void ShowFieldTable(QTableWidget& grid, const FieldTable& table) {
    // Drops the old items and headings but keeps the grid's dimensions, so both counts are set
    // anew before anything is filled in.
    grid.clear();
    const int columns = table.FieldCount();
    const int rows = table.RowCount();
    grid.setColumnCount(columns);
    grid.setRowCount(rows);
    QStringList headings;
    for (int column = 0; column < columns; ++column)
        headings << QString::fromStdString(fmt::sprintf("Field %d", column + 1));
    grid.setHorizontalHeaderLabels(headings);
    for (int row = 0; row < rows; ++row) {
        // The grid takes ownership of each item and deletes it when it is cleared or replaced.
        for (int column = 0; column < columns; ++column)
            grid.setItem(row, column, new QTableWidgetItem(DisplayText(table.Cell(row, column))));
    }
    grid.verticalHeader()->setVisible(false);
    grid.verticalHeader()->setDefaultSectionSize(grid.fontMetrics().height() + 6);
    ShareColumnWidths(grid, *grid.horizontalHeader(), 20);
}

PageWaitCursor::PageWaitCursor() {
    // Override cursors form a stack and need a GUI application. active_ records whether one was
    // pushed, so the destructor pops no cursor that this object did not set.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        active_ = true;
    }
}

PageWaitCursor::~PageWaitCursor() {
    if (active_)
        QGuiApplication::restoreOverrideCursor();
}

QFont FixedPitchFont(int pointSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(pointSize);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

}  // namespace kestrovane
