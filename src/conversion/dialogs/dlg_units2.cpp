#include "conversion/dialogs/dlg_units2.h"

// The conversion's headers come before Qt's, whose keyword macros (emit) would hide a member.
#include "conversion/conversion.h"
#include "conversion/units.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QListWidget>
#include <QPlainTextEdit>

#include <fmt/printf.h>

#include <cstring>

#include "platform/display_text.h"
#include "support/line_input.h"
#include "support/paths.h"
#include "ui_CDlgUnits2.h"

namespace kestrovane {

CDlgUnits2::CDlgUnits2(Conversion& c) : ModalDialog("Aperture List Units", "Units"), c_(c) {}

CDlgUnits2::~CDlgUnits2() = default;

void CDlgUnits2::OnInitDialog() {
    const std::string name(FileNamePart(c_.out.ApertureFilePath));
    windowTitle_ = fmt::sprintf("Units used in %s", name);
    contentCaption_ = fmt::sprintf("File content of %s", name);
    selection_ = c_.units.UnitsIndex < UnitsNameCount ? c_.units.UnitsIndex : 0;
    LoadFileText();
}

void CDlgUnits2::OnOK() {
    SetUnitsIndex(c_, selection_);
}

// The file is read through a stream of its own, so that the reader that asks keeps its line, its
// line number and its place in the file.
void CDlgUnits2::LoadFileText() {
    fileText_.clear();
    const std::string path = c_.input.InputFile ? c_.input.InputFile->Path() : c_.out.ApertureFileRealPath;
    LineInput preview;
    preview.InputFile = InputStream::Open(path);
    if (!preview.InputFile)
        return;
    try {
        while (ReadInputLine(preview) == 0) {
            const std::size_t length = std::strlen(preview.InputLine);
            if (length > 0 && preview.InputLine[length - 1] == '\n' && length < 498) {
                fileText_.append(preview.InputLine, length - 1);
                fileText_ += "\r\n";
            } else {
                fileText_.append(preview.InputLine, length);
            }
        }
    } catch (const InputReadFailure&) {
        // The preview shows what could be read.
    }
}

std::unique_ptr<QDialog> CDlgUnits2::CreateWindow(QWidget* owner) {
    OnInitDialog();
    auto window = std::make_unique<QDialog>(owner);
    auto ui = std::make_shared<Ui::CDlgUnits2>();
    ui->setupUi(window.get());
    window->setWindowTitle(DisplayText(windowTitle_));
    ui->contentLabel->setText(DisplayText(contentCaption_));
    for (unsigned i = 0; i < UnitsNameCount; ++i)
        ui->unitsList->addItem(QString::fromLatin1(UnitsNames[i]));
    ui->unitsList->setCurrentRow(static_cast<int>(selection_));
    QString text = DisplayText(fileText_);
    text.remove(QLatin1Char('\r'));
    // Lists are laid out in columns.
    ui->fileContent->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ui->fileContent->setPlainText(text);
    ui->unitsList->setFocus();
    QObject::connect(ui->buttons, &QDialogButtonBox::accepted, window.get(), [this, ui, w = window.get()] {
        const int row = ui->unitsList->currentRow();
        if (row >= 0)
            selection_ = static_cast<unsigned>(row);
        OnOK();
        w->accept();
    });
    QObject::connect(ui->buttons, &QDialogButtonBox::rejected, window.get(), &QDialog::reject);
    return window;
}

}  // namespace kestrovane
