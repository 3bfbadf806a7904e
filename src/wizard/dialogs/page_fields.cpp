// Step 3: which numbered field of a line holds the code, the shape word, the sizes and the thermal
// values, and what the code means. Also its "Thermal Fields" dialog.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QWizardPage>

#include <fmt/printf.h>

#include <algorithm>

#include "conversion/conversion.h"
#include "platform/display_text.h"
#include "platform/message_box.h"
#include "support/controls/num_edit.h"
#include "support/numbers.h"
#include "support/string_util.h"
#include "ui_CDlgThermalInformation.h"
#include "ui_CPage4.h"
#include "wizard/dialogs/page_controls.h"
#include "wizard/dialogs/wizard_pages.h"
#include "wizard/run_wizard.h"

namespace kestrovane {

namespace {

// The field numbers that a line can have at most.
constexpr int LargestFieldNumber = 100;

// The rule of every field number: it must name a field that the lines have. Otherwise the spin
// box gets the focus with its number selected, and the problem is shown.
bool CheckFieldNumberIn(QWidget* control, int number, int fieldCount) {
    // Zero passes, since it stands for no field chosen; callers that need a field test for zero
    // themselves. With 5 fields, 5 is accepted and 6 is refused.
    if (number <= fieldCount)
        return true;
    // Selecting the number lets the user type the right one over it at once. Other kinds of
    // control get the focus only, and a null control still leads to the message.
    if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        spin->setFocus();
        spin->selectAll();
    } else if (control != nullptr) {
        control->setFocus();
    }
    ShowMessageBox(
        fmt::sprintf("Invalid field number : %d.\nYou only have %d field(s) defined.", number, fieldCount),
        MessageButtons::Ok, MessageIcon::Information);
    return false;
}

// Draws a brace on the widget that it watches, from its top to its bottom, pointing right: the
// sign that what stands behind it belongs to all the rows beside it.
class BracePainter : public QObject {
  public:
    // The painter is a child of the widget it watches, so it is deleted with it and brace_ cannot
    // dangle.
    explicit BracePainter(QWidget& brace) : QObject(&brace), brace_(brace) { brace.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the paint event is taken over. Returning true for it below keeps the widget's own
        // painting from running; everything else passes through untouched.
        if (watched != &brace_ || event->type() != QEvent::Paint)
            return QObject::eventFilter(watched, event);
        QPainter painter(&brace_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(brace_.palette().color(QPalette::WindowText), 1.2));
        // The inset leaves room for the width of the pen, which would otherwise be cut off at the
        // widget's edges.
        const QRectF area = QRectF(brace_.rect()).adjusted(2, 4, -2, -4);
        const double left = area.left();
        const double middle = area.center().x();
        const double right = area.right();
        const double top = area.top();
        const double bottom = area.bottom();
        const double centre = area.center().y();
        // The height that each curve takes, at most 6 pixels. An area 24 high gives 4, one 60 high
        // stays at 6; the limit of a sixth leaves room for the straight parts on a low widget.
        const double bend = std::min(6.0, area.height() / 6);
        QPainterPath path(QPointF(left, top));
        path.quadTo(middle, top, middle, top + bend);
        path.lineTo(middle, centre - bend);
        // The upper half ends in the tip at the right edge, and the lower half starts there and
        // mirrors it back to the left.
        path.quadTo(middle, centre, right, centre);
        path.quadTo(middle, centre, middle, centre + bend);
        path.lineTo(middle, bottom - bend);
        path.quadTo(middle, bottom, left, bottom);
        painter.drawPath(path);
        return true;
    }

  private:
    QWidget& brace_;
};

}  // namespace

struct CPage4::Window {
    Ui::CPage4 ui;
};

CPage4::CPage4(CTmplSheet& sheet) : CWizardPage(sheet, Page4Id, "Aperture File Wizard - Step 3 of 5") {}

CPage4::~CPage4() = default;

void CPage4::CreateWindow(QWizardPage& page) {
    window_ = std::make_unique<Window>();
    Ui::CPage4& ui = window_->ui;
    ui.setupUi(&page);
    // Not leaked: the brace widget becomes the owner.
    new BracePainter(*ui.codeBrace);
    for (QSpinBox* spin :
         {ui.codeSpin, ui.shapeSpin, ui.xSpin, ui.ySpin, ui.holeSpin, ui.rotationSpin, ui.customSpin})
        spin->setRange(0, LargestFieldNumber);
    // The clicked signal comes from the user only, not from setChecked, so ShowControls can set a
    // radio button without having the half-filled page read back into the data.
    for (QRadioButton* radio : {ui.dCodeRadio, ui.positionRadio, ui.tCodeRadio})
        QObject::connect(radio, &QRadioButton::clicked, &page, [this] {
            // Has to come first, because EnableByMeaning decides by the stored meaning and not by
            // the radio buttons.
            ReadControls();
            EnableByMeaning();
        });
    QObject::connect(ui.thermalButton, &QPushButton::clicked, &page, [this] { OnThermalFields(); });
}

void CPage4::DestroyWindow() {
    window_.reset();
}

// Copies the stored choices into the controls; ReadControls is its counterpart, and a field added
// to one belongs in the other too. A meaning that is neither T code nor aperture position shows as
// D code.
void CPage4::ShowControls() {
    if (!window_)
        return;
    const FieldChoices& f = Data().fields;
    Ui::CPage4& ui = window_->ui;
    QRadioButton* meaning = f.codeMeaning == CodeIsTCode              ? ui.tCodeRadio
                            : f.codeMeaning == CodeIsAperturePosition ? ui.positionRadio
                                                                      : ui.dCodeRadio;
    meaning->setChecked(true);
    ui.commasCheck->setChecked(f.commasAsDecimal != 0);
    ui.codeSpin->setValue(f.dCodeField);
    ui.shapeSpin->setValue(f.shapeField);
    ui.xSpin->setValue(f.xField);
    ui.ySpin->setValue(f.yField);
    ui.holeSpin->setValue(f.holeField);
    ui.rotationSpin->setValue(f.rotationField);
    ui.customSpin->setValue(f.customField);
    EnableByMeaning();
}

void CPage4::ReadControls() {
    // Without a window the stored choices stand as they are, so OnWizardNext can check them all
    // the same.
    if (!window_)
        return;
    FieldChoices& f = Data().fields;
    const Ui::CPage4& ui = window_->ui;
    f.codeMeaning = ui.tCodeRadio->isChecked()      ? CodeIsTCode
                    : ui.positionRadio->isChecked() ? CodeIsAperturePosition
                                                    : CodeIsDCode;
    f.commasAsDecimal = ui.commasCheck->isChecked() ? 1 : 0;
    f.dCodeField = ui.codeSpin->value();
    f.shapeField = ui.shapeSpin->value();
    f.xField = ui.xSpin->value();
    f.yField = ui.ySpin->value();
    f.holeField = ui.holeSpin->value();
    f.rotationField = ui.rotationSpin->value();
    f.customField = ui.customSpin->value();
}

// A T-code list has only the code and the drill size (in the X field).
void CPage4::EnableByMeaning() {
    if (!window_)
        return;
    Ui::CPage4& ui = window_->ui;
    const bool tools = Data().fields.codeMeaning == CodeIsTCode;
    ui.xLabel->setText(tools ? QStringLiteral("Drill Size:") : QStringLiteral("X:"));
    // Disabled controls keep their numbers, and ReadControls still stores them, so switching to T
    // codes and back loses nothing.
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui.shapeSpin, ui.shapeLabel, ui.ySpin, ui.yLabel, ui.customSpin, ui.customLabel, ui.holeSpin,
             ui.holeLabel, ui.rotationSpin, ui.rotationLabel, ui.thermalButton})
        control->setEnabled(!tools);
}

bool CPage4::OnSetActive() {
    TemplateSheetData& data = Data();
    {
        // The inner scope ends the wait cursor as soon as the preview is filled. The preview has
        // to be filled before the checks too, as CheckFieldNumber takes the number of fields from
        // it.
        const PageWaitCursor wait;
        data.FillFieldPreview();
    }
    if (window_)
        ShowFieldTable(*window_->ui.fieldPreview, data.fieldPreview);
    ShowControls();
    return true;
}

bool CPage4::OnKillActive() {
    // Runs without any check, so that leaving the page keeps even numbers that OnWizardNext would
    // refuse.
    ReadControls();
    return true;
}

// Finds the control by its object name, starting from the top-level window that holds the page. A
// name that is not found gives null: the number is still checked and the message shown, only
// without moving the focus. Renaming a spin box in the form therefore means changing the strings
// in OnWizardNext.
bool CPage4::CheckFieldNumber(int number, const char* controlName) {
    QWidget* control = nullptr;
    if (window_ != nullptr && controlName != nullptr)
        control = window_->ui.codeSpin->window()->findChild<QWidget*>(QString::fromLatin1(controlName));
    return CheckFieldNumberIn(control, number, Data().fieldPreview.FieldCount());
}

int CPage4::OnWizardNext() {
    ReadControls();
    const FieldChoices& f = Data().fields;
    // For tools only the code and the drill size count. Numbers left in the disabled controls are
    // not looked at, so they cannot hold up the user over something that can't be edited.
    if (f.codeMeaning == CodeIsTCode) {
        if (!CheckFieldNumber(f.dCodeField, "codeSpin") || !CheckFieldNumber(f.xField, "xSpin"))
            return StayOnPage;
        if (f.dCodeField == 0 || f.xField == 0) {
            ShowMessageBox("You must specify the Tool Code and X field numbers.", MessageButtons::Ok,
                           MessageIcon::Information);
            return StayOnPage;
        }
        if (f.dCodeField == f.xField) {
            ShowMessageBox("Field numbers labeled as Tool Codes and X Field must be unique.",
                           MessageButtons::Ok, MessageIcon::Information);
            return StayOnPage;
        }
        // The shape page refuses to show for tools: the sheet goes on to the mapping.
        return DefaultPageOrder;
    }
    // The order of this list decides which control gets the focus when several numbers are too
    // large: the first bad one ends the check, so one message appears at a time.
    const std::pair<int, const char*> checks[] = {
        {f.dCodeField, "codeSpin"},
        {f.shapeField, "shapeSpin"},
        {f.customField, "customSpin"},
        {f.xField, "xSpin"},
        {f.yField, "ySpin"},
        {f.holeField, "holeSpin"},
        {f.rotationField, "rotationSpin"},
    };
    for (const auto& [number, control] : checks) {
        if (!CheckFieldNumber(number, control))
            return StayOnPage;
    }
    // Zero passed the range check above, so the fields that must be given are tested for it here.
    // Shape, code and X are required; the others may stay at 0.
    if (f.dCodeField == 0 || f.shapeField == 0 || f.xField == 0) {
        ShowMessageBox("You must specify the D Code, Shape, and X field numbers.", MessageButtons::Ok,
                       MessageIcon::Information);
        return StayOnPage;
    }
    // Code and shape are not 0 at this point, so unused fields at 0 cannot collide with them. The
    // other fields are not compared with each other: with code 1 and shape 2, X and Y may both be
    // 3, but a hole field of 2 is refused. The thermal fields take part although they are set in
    // their own dialog.
    const int others[] = {f.customField, f.xField,     f.yField,    f.holeField,     f.rotationField,
                          f.outerField,  f.innerField, f.cutsField, f.cutWidthField, f.angleField};
    bool unique = f.dCodeField != f.shapeField;
    for (const int other : others)
        unique = unique && other != f.dCodeField && other != f.shapeField;
    if (!unique) {
        ShowMessageBox(
            "Field numbers labeled as D Codes or Shapes cannot be labeled as anything else.\nPlease be "
            "sure D Code and shape field numbers are unique.",
            MessageButtons::Ok, MessageIcon::Information);
        return StayOnPage;
    }
    return DefaultPageOrder;
}

int CPage4::OnWizardBack() {
    // Goes back to the page that fits the way the lines are split: mode 1 returns to the field
    // breaks, any other mode to Page3Id.
    return Data().delimitingMode == 1 ? Page3bId : Page3Id;
}

void CPage4::OnThermalFields() {
    // Stores what is on the page before the dialog opens, so that the data matches the controls
    // while it runs.
    ReadControls();
    FieldChoices& f = Data().fields;
    Conversion& c = Conv();
    // The dialog works on copies in its own members. They are written back only after DialogOk, so
    // cancelling leaves the thermal choices as they were.
    CDlgThermalInformation dialog(c);
    dialog.m_fieldCount = Data().fieldPreview.FieldCount();
    dialog.m_outerField = f.outerField;
    dialog.m_innerField = f.innerField;
    dialog.m_cutsField = f.cutsField;
    dialog.m_cutWidthField = f.cutWidthField;
    dialog.m_angleField = f.angleField;
    dialog.m_innerDefault = f.innerDefault;
    dialog.m_cutsDefault = f.cutsDefault;
    dialog.m_angleDefault = f.angleDefault;
    // The dialog shows the default in the file's units.
    dialog.m_cutWidthDefault = f.cutWidthDefault / c.units.UnitsScale;
    // Remembers the converted value for the comparison after the dialog.
    const double shown = dialog.m_cutWidthDefault;
    if (dialog.DoModal() != DialogOk)
        return;
    f.outerField = dialog.m_outerField;
    f.innerField = dialog.m_innerField;
    f.cutsField = dialog.m_cutsField;
    f.cutWidthField = dialog.m_cutWidthField;
    f.angleField = dialog.m_angleField;
    f.innerDefault = dialog.m_innerDefault;
    f.cutsDefault = dialog.m_cutsDefault;
    f.angleDefault = dialog.m_angleDefault;
    // An unchanged default keeps its exact value, which a round trip through the units would not.
    if (dialog.m_cutWidthDefault != shown)
        f.cutWidthDefault = dialog.m_cutWidthDefault * c.units.UnitsScale;
}

// ---- Thermal Fields ----

CDlgThermalInformation::CDlgThermalInformation(Conversion& c)
    : ModalDialog("Thermal Fields"), m_cutWidthDefault(DefaultCutWidth(c.out.CurrentGerberFormat)), c_(c) {}

// The position of an item is what m_innerDefault stores, so the order must stay. The fixed 0.01 is
// divided by the scale to appear in the file's units: a scale of 0.5 would turn it into 0.02.
std::vector<std::string> CDlgThermalInformation::InnerDefaultItems() const {
    return {"Outer Diameter - 2 * Cut Width",
            "Outer Diameter - " + DoubleToString(0.01 / c_.units.UnitsScale)};
}

std::unique_ptr<QDialog> CDlgThermalInformation::CreateWindow(QWidget* owner) {
    auto window = std::make_unique<QDialog>(owner);
    // Shared because the accept handler below reads the controls long after this method has
    // returned; its copy of the pointer keeps the struct alive.
    auto ui = std::make_shared<Ui::CDlgThermalInformation>();
    ui->setupUi(window.get());
    for (const std::string& item : InnerDefaultItems())
        ui->innerDefaultCombo->addItem(DisplayText(item));
    ui->innerDefaultCombo->setCurrentIndex(m_innerDefault);
    ui->cutsDefaultCombo->setCurrentIndex(m_cutsDefault);
    ui->angleDefaultCombo->setCurrentIndex(m_angleDefault);
    // %g keeps six significant digits, so 0.0123456789 appears as 0.0123457. The text is kept to
    // tell later whether the user edited it.
    const std::string shownWidth = fmt::sprintf("%g", m_cutWidthDefault);
    ui->cutWidthDefaultEdit->setText(QString::fromStdString(shownWidth));
    const std::pair<QSpinBox*, std::int32_t> fields[] = {
        {ui->outerSpin, m_outerField},       {ui->innerSpin, m_innerField}, {ui->cutsSpin, m_cutsField},
        {ui->cutWidthSpin, m_cutWidthField}, {ui->angleSpin, m_angleField},
    };
    // The range is set before the value, because a spin box clamps its value to the range in
    // force, which by default ends at 99.
    for (const auto& [spin, value] : fields) {
        spin->setRange(0, LargestFieldNumber);
        spin->setValue(value);
    }
    QObject::connect(ui->buttons, &QDialogButtonBox::accepted, window.get(),
                     [this, ui, shownWidth, w = window.get()] {
                         // Checked in this order; the first field that the lines do not have keeps
                         // the dialog open.
                         for (QSpinBox* spin :
                              {ui->outerSpin, ui->innerSpin, ui->cutsSpin, ui->cutWidthSpin, ui->angleSpin}) {
                             // No member is written until all five numbers have passed, so a
                             // refused OK leaves the earlier values whole.
                             if (!CheckFieldNumberIn(spin, spin->value(), m_fieldCount))
                                 return;
                         }
                         m_outerField = ui->outerSpin->value();
                         m_innerField = ui->innerSpin->value();
                         m_cutsField = ui->cutsSpin->value();
                         m_cutWidthField = ui->cutWidthSpin->value();
                         m_angleField = ui->angleSpin->value();
                         // A combo box without a selection reports -1, which becomes the first
                         // item.
                         m_innerDefault = std::max(0, ui->innerDefaultCombo->currentIndex());
                         m_cutsDefault = std::max(0, ui->cutsDefaultCombo->currentIndex());
                         m_angleDefault = std::max(0, ui->angleDefaultCombo->currentIndex());
                         const std::string width = LibraryText(ui->cutWidthDefaultEdit->text());
                         // Text left alone is not parsed, so the member keeps the digits that %g
                         // cut off. OnThermalFields then finds it equal to the value it passed in
                         // and leaves the stored width untouched as well.
                         if (width != shownWidth)
                             m_cutWidthDefault = StrToD(width.c_str());
                         // Comes last, since OnThermalFields reads the members once DoModal has
                         // returned.
                         w->accept();
                     });
    QObject::connect(ui->buttons, &QDialogButtonBox::rejected, window.get(), &QDialog::reject);
    return window;
}

}  // namespace kestrovane
