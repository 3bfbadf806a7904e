// Step 2 for fields aligned in columns: the file's lines in a font of fixed pitch, with a line at
// every field break. A click between two characters sets a break there, a double click on a break
// removes it.

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWizardPage>

#include <algorithm>
#include <cmath>

#include "platform/display_text.h"
#include "platform/message_box.h"
#include "ui_CPage3b.h"
#include "wizard/dialogs/page_controls.h"
#include "wizard/dialogs/wizard_pages.h"
#include "wizard/run_wizard.h"
#include "wizard/sample_text.h"

namespace kestrovane {

namespace {

// The text view: draws the visible rows of the page and its breaks, and hands mouse clicks on.
class CFileStatic : public QFrame {
  public:
    explicit CFileStatic(CPage3b& page, QWidget* parent) : QFrame(parent), page_(page) {
        setFrameShape(QFrame::StyledPanel);
        setBackgroundRole(QPalette::Button);
        setAutoFillBackground(true);
        setMouseTracking(false);
        setFocusPolicy(Qt::StrongFocus);
        setFont(FixedPitchFont(8));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setMinimumSize(200, 120);
    }

    std::function<void()> onResize;

    int RowHeight() const { return fontMetrics().height(); }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        QPainter painter(this);
        const QRect area = contentsRect();
        painter.setClipRect(area);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::ButtonText));
        const QFontMetrics metrics = fontMetrics();
        const std::vector<std::string> rows = page_.VisibleRows();
        // Each character in its own cell, at the place that the break lines and the clicks use:
        // laid out as a run, the text would drift off the cells by the fraction of a pixel that
        // the font's advance has over a whole number, a little more with every character.
        int y = area.top() + metrics.ascent();
        for (const std::string& row : rows) {
            const QString text = DisplayText(row);
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (!text[i].isSpace())
                    painter.drawText(area.left() + page_.ColumnX(static_cast<int>(i)), y, QString(text[i]));
            }
            y += RowHeight();
        }
        DrawBreakLines(painter);
    }

    // A line at each break that falls within the visible columns, before the character that
    // starts the next field. A break is taken away by painting the view again without it.
    void DrawBreakLines(QPainter& painter) const {
        const QRect area = contentsRect();
        const int h = page_.m_horizontalPosition;
        for (const std::uint32_t b : Breaks()) {
            const int column = static_cast<int>(b);
            if (column < h || column > h + page_.m_visibleColumns)
                continue;
            const int x = area.left() + page_.ColumnX(column - h);
            painter.drawLine(x, area.top(), x, area.bottom());
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !contentsRect().contains(event->position().toPoint())) {
            QFrame::mousePressEvent(event);
            return;
        }
        page_.InsertBreak(page_.ColumnAt(event->position().toPoint().x() - contentsRect().left()));
        update();
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !contentsRect().contains(event->position().toPoint())) {
            QFrame::mouseDoubleClickEvent(event);
            return;
        }
        page_.RemoveBreak(page_.ColumnAt(event->position().toPoint().x() - contentsRect().left()));
        update();
    }

    void resizeEvent(QResizeEvent* event) override {
        QFrame::resizeEvent(event);
        if (onResize)
            onResize();
    }

  private:
    const std::vector<std::uint32_t>& Breaks() const { return page_.Breaks(); }

    CPage3b& page_;
};

}  // namespace

struct CPage3b::Window {
    Ui::CPage3b ui;
    CFileStatic* view = nullptr;
};

CPage3b::CPage3b(CTmplSheet& sheet) : CWizardPage(sheet, Page3bId, "Aperture File Wizard - Step 2 of 5") {}

CPage3b::~CPage3b() = default;

void CPage3b::CreateWindow(QWizardPage& page) {
    window_ = std::make_unique<Window>();
    Ui::CPage3b& ui = window_->ui;
    ui.setupUi(&page);
    auto* view = new CFileStatic(*this, &page);
    view->setObjectName(QStringLiteral("breakView"));
    // The layout hands back the item that held the placeholder.
    delete ui.viewLayout->replaceWidget(ui.textView, view);
    delete ui.textView;
    ui.textView = view;
    window_->view = view;
    view->onResize = [this] { LayOutView(); };
    for (QScrollBar* bar : {ui.horizontalBar, ui.verticalBar}) {
        bar->setSingleStep(1);
        bar->hide();
    }
    QObject::connect(ui.horizontalBar, &QScrollBar::valueChanged, &page, [this](int value) {
        m_horizontalPosition = value;
        window_->view->update();
    });
    QObject::connect(ui.verticalBar, &QScrollBar::valueChanged, &page, [this](int value) {
        m_verticalPosition = value;
        window_->view->update();
    });
}

void CPage3b::DestroyWindow() {
    window_.reset();
}

int CPage3b::ColumnX(int n) const {
    return static_cast<int>(std::lround(n * std::max(1.0, m_charWidth)));
}

int CPage3b::ColumnAt(int x) const {
    const double width = std::max(1.0, m_charWidth);
    // The character whose cell holds x, then the rest of x in that cell against half the cell.
    int column = static_cast<int>(std::floor(x / width));
    while (column > 0 && ColumnX(column) > x)
        --column;
    while (ColumnX(column + 1) <= x)
        ++column;
    const int cell = ColumnX(column + 1) - ColumnX(column);
    if (x - ColumnX(column) > cell / 2)
        ++column;
    return column + m_horizontalPosition;
}

void CPage3b::InsertBreak(int column) {
    if (column < 0)
        return;
    std::vector<std::uint32_t>& breaks = Data().breaks;
    const auto value = static_cast<std::uint32_t>(column);
    const auto at = std::lower_bound(breaks.begin(), breaks.end(), value);
    if (at != breaks.end() && *at == value)
        return;
    breaks.insert(at, value);
    if (window_)
        window_->view->update();
}

void CPage3b::RemoveBreak(int column) {
    if (column < 0)
        return;
    std::vector<std::uint32_t>& breaks = Data().breaks;
    breaks.erase(std::remove(breaks.begin(), breaks.end(), static_cast<std::uint32_t>(column)), breaks.end());
    if (window_)
        window_->view->update();
}

const std::vector<std::uint32_t>& CPage3b::Breaks() const {
    return sheet_.data.breaks;
}

std::vector<std::string> CPage3b::VisibleRows() const {
    std::vector<std::string> rows;
    const TemplateSheetData& data = sheet_.data;
    const auto& lines = data.sample.lines;
    const int h = m_horizontalPosition;
    for (int i = 0; i < m_visibleRows; ++i) {
        const int index = m_verticalPosition + i;
        std::string line =
            index < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(index)] : std::string();
        ExpandTabs(line);
        if (static_cast<int>(line.size()) > h)
            rows.push_back(
                line.substr(static_cast<std::size_t>(h), static_cast<std::size_t>(m_visibleColumns)));
        else
            rows.emplace_back();
    }
    return rows;
}

void CPage3b::LayOutView() {
    const TemplateSheetData& data = sheet_.data;
    const int widest = data.sample.widestWidth;
    const int lines = data.lineCount;
    if (!window_) {
        m_visibleColumns = widest;
        m_visibleRows = lines;
        return;
    }
    Ui::CPage3b& ui = window_->ui;
    CFileStatic& view = *window_->view;
    // The real advance: the font has a fixed pitch, and every character takes this much.
    m_charWidth = std::max(1.0, QFontMetricsF(view.font()).horizontalAdvance(QLatin1Char('0')));
    const int rowHeight = std::max(1, view.RowHeight());
    const QRect area = view.contentsRect();
    if (ColumnX(widest) < area.width()) {
        m_visibleColumns = widest;
        ui.horizontalBar->hide();
        m_horizontalPosition = 0;
    } else {
        m_visibleColumns = static_cast<int>(area.width() / m_charWidth);
        ui.horizontalBar->setRange(0, widest);
        ui.horizontalBar->setPageStep(std::max(1, m_visibleColumns));
        ui.horizontalBar->show();
    }
    if (lines * rowHeight < area.height()) {
        m_visibleRows = lines;
        ui.verticalBar->hide();
        m_verticalPosition = 0;
    } else {
        m_visibleRows = area.height() / rowHeight;
        ui.verticalBar->setRange(0, lines);
        ui.verticalBar->setPageStep(std::max(1, m_visibleRows));
        ui.verticalBar->show();
    }
    view.update();
}

bool CPage3b::OnSetActive() {
    m_horizontalPosition = 0;
    m_verticalPosition = 0;
    if (window_) {
        window_->ui.horizontalBar->setValue(0);
        window_->ui.verticalBar->setValue(0);
    }
    LayOutView();
    return true;
}

int CPage3b::OnWizardNext() {
    if (Data().breaks.empty()) {
        ShowMessageBox("No field breaks have been defined.", MessageButtons::Ok, MessageIcon::Information);
        return StayOnPage;
    }
    return DefaultPageOrder;
}

int CPage3b::OnWizardBack() {
    return Page2Id;
}

}  // namespace kestrovane
