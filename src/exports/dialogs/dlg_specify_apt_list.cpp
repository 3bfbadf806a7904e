/*
 * Lets the user pick one of several aperture lists by name, with a preview of the selected one's
 * text. CreateWindow first calls OnInitDialog, which selects the first candidate and loads its
 * text into the public fields, then copies those fields into the widgets; each later row change
 * repeats both steps through OnSelChange. The preview reads through the conversion's shared input,
 * so a file open there is closed by it. The choice reaches m_selected only through OnOK, so Cancel
 * leaves that name untouched.
 */
#include "exports/dialogs/dlg_specify_apt_list.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include <cstring>

#include <fmt/printf.h>

#include "conversion/input_files.h"
#include "platform/display_text.h"
#include "support/line_input.h"
#include "support/paths.h"
#include "ui_CDlgSpecifyAptList.h"

namespace kestrovane {

namespace {

// A line at least this long was cut by the line input; its rest follows as the next line.
constexpr std::size_t CutLineLength = 498;

// Works on its own copy: m_content keeps its CR LF line ends, and only the text handed to the
// widget loses the CRs.
std::string WithoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

}  // namespace

CDlgSpecifyAptList::CDlgSpecifyAptList(Conversion& c, std::string gerberName,
                                       std::vector<std::string> candidates)
    : ModalDialog("Specify Aperture List"),
      m_gerberName(std::move(gerberName)),
      m_candidates(std::move(candidates)),
      c_(c) {}

CDlgSpecifyAptList::~CDlgSpecifyAptList() = default;

void CDlgSpecifyAptList::OnInitDialog() {
    // With no candidates the -1 makes OnSelChange return at once, so the selection, title and
    // content keep their initial values.
    OnSelChange(m_candidates.empty() ? -1 : 0);
    m_message = fmt::sprintf("Please specify the Aperture File that defines apertures for %s.", m_gerberName);
}

void CDlgSpecifyAptList::OnSelChange(int selection) {
    // An index outside the list, such as the -1 Qt sends when no row is current, leaves the last
    // valid selection and its preview in place.
    if (selection < 0 || selection >= static_cast<int>(m_candidates.size()))
        return;
    m_selection = selection;
    const std::string path =
        MoveFileNameToFolder(m_gerberName, m_candidates[static_cast<std::size_t>(selection)]);
    // Cleared before the open, so a file that cannot be opened shows an empty text under its own
    // title.
    m_content.clear();
    if (OpenApertureFile(c_, path)) {
        LineInput& in = c_.input;
        while (ReadInputLine(in) == 0) {
            std::string_view line(in.InputLine);
            m_content += line;
            // "D10\n" becomes "D10\r\n". A piece of 498 characters or more is appended unchanged,
            // so that the rest of a cut line joins it without a break.
            if (line.size() < CutLineLength && !line.empty() && line.back() == '\n') {
                m_content.pop_back();
                m_content += "\r\n";
            }
        }
    }
    c_.input.InputFile.reset();
    m_contentTitle = "File content of " + path;
}

void CDlgSpecifyAptList::OnOK() {
    if (m_selection >= 0 && m_selection < static_cast<int>(m_candidates.size()))
        m_selected = m_candidates[static_cast<std::size_t>(m_selection)];
}

std::unique_ptr<QDialog> CDlgSpecifyAptList::CreateWindow(QWidget* owner) {
    auto dialog = std::make_unique<QDialog>(owner);
    // Shared, because the lambdas below use the widgets after this function has returned; their
    // copies keep the object alive as long as the connections.
    auto ui = std::make_shared<Ui::CDlgSpecifyAptList>();
    ui->setupUi(dialog.get());
    QDialog* const window = dialog.get();
    OnInitDialog();
    for (const std::string& name : m_candidates)
        ui->candidates->addItem(DisplayText(name));
    // Lists are laid out in columns.
    ui->content->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const auto showSelection = [this, ui] {
        ui->message->setText(DisplayText(m_message));
        ui->contentTitle->setText(DisplayText(m_contentTitle));
        ui->content->setPlainText(DisplayText(WithoutCarriageReturns(m_content)));
    };
    // Set before the signal is connected; otherwise this call could run OnSelChange again and read
    // the same file twice.
    ui->candidates->setCurrentRow(m_selection);
    showSelection();
    ui->candidates->setFocus();
    QObject::connect(ui->candidates, &QListWidget::currentRowChanged, window, [this, showSelection](int row) {
        OnSelChange(row);
        showSelection();
    });
    QObject::connect(ui->candidates, &QListWidget::itemDoubleClicked, window, [this, window] {
        OnOK();
        window->accept();
    });
    QObject::connect(ui->buttons, &QDialogButtonBox::accepted, window, [this, window] {
        OnOK();
        window->accept();
    });
    QObject::connect(ui->buttons, &QDialogButtonBox::rejected, window, &QDialog::reject);
    return dialog;
}

}  // namespace kestrovane
