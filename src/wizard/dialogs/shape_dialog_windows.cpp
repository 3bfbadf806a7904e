// The windows of the shape dialogs: each shows its members, and its OK button reads the controls
// back and runs the dialog's checks, showing the first problem and staying open.

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <fmt/printf.h>

#include <functional>
#include <memory>

#include "platform/display_text.h"
#include "platform/message_box.h"
#include "support/controls/file_dialogs.h"
#include "support/numbers.h"
#include "ui_CDlgCustom.h"
#include "ui_CDlgDCode.h"
#include "ui_CDlgDimensions.h"
#include "ui_CDlgNCTooling.h"
#include "ui_CDlgPolygon.h"
#include "ui_CDlgRoundedRectangle.h"
#include "ui_CDlgTarget.h"
#include "ui_CDlgThermal.h"
#include "wizard/dialogs/shape_dialogs.h"

namespace kestrovane {

namespace {

// Builds a Qt window for each shape dialog, fills its controls from the dialog's members and
// connects its buttons. BuildWindow makes the window and form, and ConnectButtons runs the given
// handler on OK, which copies the controls into the members and then has the values checked. The
// window closes as accepted only if that handler returns true, so a refused entry can be corrected
// in place. The handlers hold the dialog object by its plain this pointer, so that object must
// outlive its window.
std::string TextOf(const QLineEdit* edit) {
    return LibraryText(edit->text());
}

void SetText(QLineEdit* edit, const std::string& text) {
    edit->setText(DisplayText(text));
}

// OK runs `accept`, which reads the controls and checks them; a problem shows in a box with the
// information icon and the dialog stays open. Cancel closes it.
void ConnectButtons(QDialog* window, QDialogButtonBox* buttons, std::function<bool(std::string&)> accept) {
    // The window is also the connection's context, so the handler and everything it captured are
    // released when the window is destroyed.
    QObject::connect(buttons, &QDialogButtonBox::accepted, window, [window, accept = std::move(accept)] {
        std::string problem;
        if (accept(problem)) {
            window->accept();
            return;
        }
        // A refusal that gives no text still keeps the window open, but no box appears.
        if (!problem.empty())
            ShowMessageBox(problem, MessageButtons::Ok, MessageIcon::Information);
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::reject);
}

// The window and its form. The form comes back as a variable of the caller's (not a structured
// binding), since the handlers capture it and not every compiler lets a lambda capture a binding.
template <class Form>
std::unique_ptr<QDialog> BuildWindow(QWidget* owner, std::shared_ptr<Form>& form) {
    auto window = std::make_unique<QDialog>(owner);
    // The form holds only pointers to the widgets, which the window owns. It is shared because the
    // handlers use it after CreateWindow has returned; their copies keep it alive.
    form = std::make_shared<Form>();
    form->setupUi(window.get());
    return window;
}

}  // namespace

std::unique_ptr<QDialog> CDlgCustom::CreateWindow(QWidget* owner) {
    std::shared_ptr<Ui::CDlgCustom> ui;
    auto window = BuildWindow(owner, ui);
    // Must run before the controls are filled: it takes the marks off the text and sets m_mode. A
    // stored "<ABC>" then shows as ABC with the text mode chosen.
    OnInitDialog();
    SetText(ui->textEdit, m_values.text);
    // The marks appear as labels beside the edit box because they are not part of what the user
    // types; Accept adds them. Browsing makes sense only for a file name, so text mode disables
    // the button.
    const auto showMode = [ui](int mode) {
        const bool text = mode == 1;
        ui->browseButton->setEnabled(!text);
        ui->leftMark->setText(text ? QStringLiteral("<") : QString());
        ui->rightMark->setText(text ? QStringLiteral(">") : QString());
    };
    (m_mode == 1 ? ui->textStringRadio : ui->fileNameRadio)->setChecked(true);
    // Checking a radio button from code does not emit clicked, so the starting mode has to be
    // applied by hand.
    showMode(m_mode);
    QObject::connect(ui->fileNameRadio, &QRadioButton::clicked, window.get(), [this, showMode] {
        m_mode = 0;
        showMode(0);
    });
    QObject::connect(ui->textStringRadio, &QRadioButton::clicked, window.get(), [this, showMode] {
        m_mode = 1;
        showMode(1);
    });
    QObject::connect(ui->browseButton, &QPushButton::clicked, window.get(), [ui] {
        FileDialog browse(true, std::string(), std::string(),
                          FileDialogFlag::HideReadOnly | FileDialogFlag::OverwritePrompt, std::string());
        // Leaving the file dialog any other way keeps the text already entered.
        if (browse.DoModal() == DialogOk)
            SetText(ui->textEdit, browse.GetPathName());
    });
    ConnectButtons(window.get(), ui->buttons, [this, ui](std::string& problem) {
        // The mode is read from the radio button itself. The entry is passed without marks, so
        // pressing OK again after a refusal cannot wrap it twice.
        return Accept(TextOf(ui->textEdit), ui->textStringRadio->isChecked() ? 1 : 0, problem);
    });
    return window;
}

std::unique_ptr<QDialog> CDlgDCode::CreateWindow(QWidget* owner) {
    std::shared_ptr<Ui::CDlgDCode> ui;
    auto window = BuildWindow(owner, ui);
    SetText(ui->codeEdit, m_code);
    // The code is typed over at once.
    ui->codeEdit->setFocus();
    ui->codeEdit->selectAll();
    ConnectButtons(window.get(), ui->buttons, [this, ui](std::string& problem) {
        // Accept works on m_code, so the entry is stored before the check.
        m_code = TextOf(ui->codeEdit);
        if (Accept())
            return true;
        // Accept gives only true or false, so every refusal shows this one text.
        problem = "Invalid D Code";
        return false;
    });
    return window;
}

std::unique_ptr<QDialog> CDlgDimensions::CreateWindow(QWidget* owner) {
    std::shared_ptr<Ui::CDlgDimensions> ui;
    auto window = BuildWindow(owner, ui);
    // Title and labels come with the values, which lets one window serve several shapes.
    window->setWindowTitle(DisplayText(m_values.title));
    ui->sizeLabel->setText(DisplayText(m_values.sizeLabel));
    ui->secondLabel->setText(DisplayText(m_values.secondLabel));
    SetText(ui->sizeEdit, m_values.size);
    SetText(ui->secondEdit, m_values.second);
    ConnectButtons(window.get(), ui->buttons, [this, ui](std::string& problem) {
        // The entries go into the members before the check, so a refused entry stays there. That
        // does not reach the caller's record, which EditDimensions updates only after OK.
        m_values.size = TextOf(ui->sizeEdit);
        m_values.second = TextOf(ui->secondEdit);
        return ValidateDimensions(c_, m_values, problem);
    });
    return window;
}

std::unique_ptr<QDialog> CDlgNCTooling::CreateWindow(QWidget* owner) {
    std::shared_ptr<Ui::CDlgNCTooling> ui;
    auto window = BuildWindow(owner, ui);
    for (const char* type : HoleTypes)
        ui->holeTypeCombo->addItem(QString::fromLatin1(type));
    // The entries were added in the order of HoleTypes, so a hole type's number is also its index
    // in the list.
    ui->holeTypeCombo->setCurrentIndex(InitialSelection());
    SetText(ui->diameterEdit, m_values.diameter);
    SetText(ui->toolCodeEdit, fmt::sprintf("%d", m_values.tCode));
    ConnectButtons(window.get(), ui->buttons, [this, ui](std::string& problem) {
        // Diameter and tool code go straight into the members, while the hole type is handed over
        // as text: Accept checks it and turns it into its number, "Via" into "3".
        m_values.diameter = TextOf(ui->diameterEdit);
        m_values.tCode = AtoI(TextOf(ui->toolCodeEdit).c_str());
        return Accept(LibraryText(ui->holeTypeCombo->currentText()), problem);
    });
    return window;
}

std::unique_ptr<QDialog> CDlgPolygon::CreateWindow(QWidget* owner) {
    std::shared_ptr<Ui::CDlgPolygon> ui;
    auto window = BuildWindow(owner, ui);
    SetText(ui->idEdit, m_values.id);
    // Nothing is checked here, so the problem text goes unused and OK closes the window even with
    // an empty ID.
    ConnectButtons(window.get(), ui->buttons, [this, ui](std::string&) {
        m_values.id = TextOf(ui->idEdit);
        return true;
    });
    return window;
}

std::unique_ptr<QDialog> CDlgRoundedRectangle::CreateWindow(QWidget* owner) {
    std::shared_ptr<Ui::CDlgRoundedRectangle> ui;
    auto window = BuildWindow(owner, ui);
    SetText(ui->xEdit, m_values.x);
    SetText(ui->yEdit, m_values.y);
    SetText(ui->radiusEdit, m_values.cornerRadius);
    // All three texts are stored before the check because ValidateRoundedRectangle is given the
    // whole record.
    ConnectButtons(window.get(), ui->buttons, [this, ui](std::string& problem) {
        m_values.x = TextOf(ui->xEdit);
        m_values.y = TextOf(ui->yEdit);
        m_values.cornerRadius = TextOf(ui->radiusEdit);
        return ValidateRoundedRectangle(c_, m_values, problem);
    });
    return window;
}

std::unique_ptr<QDialog> CDlgTarget::CreateWindow(QWidget* owner) {
    std::shared_ptr<Ui::CDlgTarget> ui;
    auto window = BuildWindow(owner, ui);
    for (const char* kind : TargetKinds)
        ui->targetCombo->addItem(QString::fromLatin1(kind));
    // An index of -1, for a kind that no entry begins with, leaves the list without a selection.
    ui->targetCombo->setCurrentIndex(InitialSelection());
    SetText(ui->dimensionEdit, m_values.dimension);
    ConnectButtons(window.get(), ui->buttons, [this, ui](std::string& problem) {
        m_values.dimension = TextOf(ui->dimensionEdit);
        // The whole entry text is passed, not its index, because Accept names a refused kind by
        // that text.
        return Accept(LibraryText(ui->targetCombo->currentText()), problem);
    });
    return window;
}

std::unique_ptr<QDialog> CDlgThermal::CreateWindow(QWidget* owner) {
    std::shared_ptr<Ui::CDlgThermal> ui;
    auto window = BuildWindow(owner, ui);
    SetText(ui->outerEdit, m_values.outerDiameter);
    SetText(ui->innerEdit, m_values.innerDiameter);
    SetText(ui->cutsEdit, m_values.numberOfCuts);
    SetText(ui->cutWidthEdit, m_values.cutWidth);
    SetText(ui->angleEdit, m_values.firstCutAngle);
    // The number of cuts and the angle are kept as typed texts like the sizes, so reading the
    // controls cannot fail; judging them is left to ValidateThermal.
    ConnectButtons(window.get(), ui->buttons, [this, ui](std::string& problem) {
        m_values.outerDiameter = TextOf(ui->outerEdit);
        m_values.innerDiameter = TextOf(ui->innerEdit);
        m_values.numberOfCuts = TextOf(ui->cutsEdit);
        m_values.cutWidth = TextOf(ui->cutWidthEdit);
        m_values.firstCutAngle = TextOf(ui->angleEdit);
        return ValidateThermal(c_, m_values, problem);
    });
    return window;
}

}  // namespace kestrovane
