/*
 * Drives a list widget's horizontal scroll bar from a stored pixel width. Adding and inserting can
 * only raise that width, while deleting a line or listing a folder measures all lines again.
 * Changes pass through SetHorizontalExtent, which calls updateGeometries at once, and the override
 * there turns the width into a scroll range. Lines put in through the inherited QListWidget calls
 * do not update the width.
 */
#include "support/controls/list_box_ex.h"

#include <QFontMetrics>
#include <QScrollBar>

#include <algorithm>
#include <system_error>

#include "platform/display_text.h"
#include "platform/files.h"
#include "support/paths.h"

namespace kestrovane {

CListBoxEx::CListBoxEx(QWidget* parent) : QListWidget(parent) {
    // The extent is a pixel count, so the bar must scroll by pixels for its range to use the same
    // unit.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

int CListBoxEx::GetItemTextExtent(std::string_view text) const {
    const QFontMetrics metrics(font());
    return metrics.horizontalAdvance(DisplayText(text)) + metrics.averageCharWidth();
}

int CListBoxEx::GetWidestItemExtent() const {
    int widest = 0;
    for (int i = 0; i < count(); ++i) {
        const std::string line = GetText(i);
        // An empty line is skipped because it would still measure one average character width.
        if (!line.empty())
            widest = std::max(widest, GetItemTextExtent(line));
    }
    return widest;
}

void CListBoxEx::SetHorizontalExtent(int extent) {
    horizontalExtent_ = std::max(0, extent);
    updateGeometries();
}

void CListBoxEx::WidenTo(std::string_view text) {
    const int width = GetItemTextExtent(text);
    if (horizontalExtent_ < width)
        SetHorizontalExtent(width);
}

int CListBoxEx::AddString(std::string_view text) {
    WidenTo(text);
    addItem(DisplayText(text));
    return count() - 1;
}

int CListBoxEx::InsertString(int index, std::string_view text) {
    // An index equal to count() is valid and appends. With 3 lines, -1 and 3 both insert at 3, and
    // 4 is refused.
    if (index < -1 || index > count())
        return ListBoxError;
    const int at = index == -1 ? count() : index;
    insertItem(at, DisplayText(text));
    WidenTo(text);
    return at;
}

int CListBoxEx::DeleteString(int index) {
    if (index < 0 || index >= count())
        return ListBoxError;
    // takeItem() hands ownership of the item to the caller, so it has to be deleted here.
    delete takeItem(index);
    // The removed line may have been the widest, which only a new measurement of the rest can
    // tell.
    SetHorizontalExtent(GetWidestItemExtent());
    return count();
}

void CListBoxEx::ResetContent() {
    SetHorizontalExtent(0);
    clear();
}

int CListBoxEx::Dir(std::uint32_t attributes, std::string_view wildcard) {
    namespace A = ListDirAttribute;
    std::error_code error;
    // The search runs before any line is added, so a failure leaves the list as it was.
    const std::vector<FoundFile> found = FindFiles(wildcard, error);
    if (error)
        return ListBoxError;
    const bool exclusive = (attributes & A::Exclusive) != 0;
    // Stays ListBoxError until the first line is added, which is how an empty result is recognised
    // at the end.
    int last = ListBoxError;
    const auto add = [&](const std::string& line) { last = AddString(line); };

    // A folder below the root can be left through "[..]".
    if ((attributes & A::Directory) != 0) {
        std::string folder = FolderOf(wildcard);
        folder = folder.empty() ? GetCurrentFolder(false) : folder;
        std::error_code ignored;
        const std::filesystem::path absolute = std::filesystem::absolute(folder, ignored);
        // Normalizing folds the dots first: "/tmp/.." becomes "/", equals the root and gets no
        // "[..]".
        if (!ignored && absolute.lexically_normal() != absolute.root_path())
            add("[..]");
    }
    for (const FoundFile& file : found) {
        const bool hidden = !file.name.empty() && file.name.front() == '.';
        if (hidden && (attributes & A::Hidden) == 0)
            continue;
        if (file.isFolder) {
            if ((attributes & A::Directory) != 0)
                add("[" + file.name + "]");
            continue;
        }
        const auto info = GetFileAttributes(file.path);
        const bool readOnly = info && info->readOnly;
        bool listed;
        // Read-only is tested before hidden, so a read-only name with a leading dot needs both the
        // ReadOnly and the Hidden bit. Exclusive with Directory (0x8010) lists folders only, since
        // no file then passes a test.
        if (readOnly)
            listed = (attributes & A::ReadOnly) != 0;
        else if (hidden)
            listed = true;  // asked for by Hidden above
        else
            listed = !exclusive || (attributes & A::Archive) != 0;
        if (listed)
            add(file.name);
    }
    if (last == ListBoxError)
        return ListBoxError;
    SetHorizontalExtent(GetWidestItemExtent());
    return last;
}

std::string CListBoxEx::GetText(int index) const {
    const QListWidgetItem* line = item(index);
    return line != nullptr ? LibraryText(line->text()) : std::string();
}

void CListBoxEx::updateGeometries() {
    // The base class sets a range of its own, so it has to run before the lines below replace it.
    QListWidget::updateGeometries();
    // The scroll range is the extent, not what the view measures of its items.
    QScrollBar* bar = horizontalScrollBar();
    const int visible = viewport()->width();
    bar->setPageStep(std::max(1, visible));
    bar->setSingleStep(std::max(1, QFontMetrics(font()).averageCharWidth()));
    // An extent of 300 in a 200 pixel viewport gives the range 0 to 100; an extent of 150 gives 0
    // to 0, and the bar is not needed.
    bar->setRange(0, std::max(0, horizontalExtent_ - visible));
}

}  // namespace kestrovane
