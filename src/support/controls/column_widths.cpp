#include "support/controls/column_widths.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <utility>

namespace kestrovane {

namespace {

// Watches a list's viewport and fits its columns when the viewport is shown or resized.
class ColumnFitter : public QObject {
  public:
    static constexpr const char* Name = "columnFitter";

    ColumnFitter(QAbstractItemView& list, std::function<void()> fit)
        : QObject(&list), viewport_(list.viewport()), fit_(std::move(fit)) {
        setObjectName(QString::fromLatin1(Name));
        viewport_->installEventFilter(this);
    }

    void SetFit(std::function<void()> fit) { fit_ = std::move(fit); }
    void Fit() {
        if (fit_)
            fit_();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The viewport as it was when the list was built: the list itself is not asked, since it
        // may be going while its viewport still hears of events.
        if (watched == viewport_ && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
            Fit();
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget* viewport_;
    std::function<void()> fit_;
};

}  // namespace

void KeepColumnsFitted(QAbstractItemView& list, std::function<void()> fit) {
    auto* fitter =
        list.findChild<ColumnFitter*>(QString::fromLatin1(ColumnFitter::Name), Qt::FindDirectChildrenOnly);
    if (fitter == nullptr)
        fitter = new ColumnFitter(list, std::move(fit));
    else
        fitter->SetFit(std::move(fit));
    fitter->Fit();
}

int HeadingWidth(const QHeaderView& header, int column) {
    const QString text = header.model() != nullptr
                             ? header.model()->headerData(column, header.orientation()).toString()
                             : QString();
    const int margin = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header) + 8;
    return header.fontMetrics().horizontalAdvance(text) + margin;
}

void ShareColumnWidths(QAbstractItemView& list, QHeaderView& header, int margin) {
    KeepColumnsFitted(list, [&list, &header, margin] {
        const int count = header.count();
        if (count == 0)
            return;
        const int share = (list.viewport()->width() - margin) / count;
        for (int column = 0; column < count; ++column)
            header.resizeSection(column, std::max(share, HeadingWidth(header, column)));
    });
}

void FitFileDialogColumns(QFileDialog& window) {
    // The list in detail; the dialog names it so.
    auto* files = window.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (files == nullptr || files->header() == nullptr)
        return;
    QHeaderView& header = *files->header();
    header.setStretchLastSection(false);
    header.setSectionResizeMode(QHeaderView::ResizeToContents);
    header.setSectionResizeMode(0, QHeaderView::Stretch);
    // Room for the places beside the list, a name of some length, and the other three columns.
    const int wide = window.fontMetrics().averageCharWidth() * 125;
    window.resize(std::max(window.sizeHint().width(), wide),
                  std::max(window.sizeHint().height(), wide * 3 / 5));
}

}  // namespace kestrovane
