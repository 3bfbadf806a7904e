/*
 * Runs three modal dialogs: one edits a type's guess routine, one saves the wizard's layout as a
 * type, one lists a directory's types. The handlers work on the dialogs' own fields, and
 * CreateWindow builds the Qt window, fills it from those fields and connects the buttons to the
 * handlers. The guess routine dialog writes to the template it was given on OK only; the other two
 * open it on a template of their own and do the saving themselves. In the guess routine dialog,
 * OnInitDialog has to run before the controls are filled, because it sets the fields they show.
 */
#include "wizard/dialogs/type_dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <memory>

#include "conversion/conversion.h"
#include "conversion/input_files.h"
#include "conversion/units.h"
#include "platform/display_text.h"
#include "platform/files.h"
#include "platform/input_stream.h"
#include "platform/message_box.h"
#include "support/controls/file_dialogs.h"
#include "support/controls/list_box_ex.h"
#include "ui_CDlgOptions.h"
#include "ui_CDlgSaveType.h"
#include "ui_CDlgTypeGuessRoutine.h"
#include "wizard/layout_matching.h"
#include "wizard/run_wizard.h"

namespace kestrovane {

namespace {

// The lines of a sample file that the guess routine shows.
constexpr int SampleFileLines = 300;

// A byte of this value ends the sample text just as the end of the file does; what follows it is
// not read.
constexpr int CtrlZ = 0x1A;

// Reading a type's file also sets the conversion's units to the type's. A dialog that only looks
// at a type's guess routine must not change the units of the layout being converted.
class UnitsKept {
  public:
    // The values are taken here and put back by the destructor, so an instance must exist before
    // Read is called, and its scope must end before the units are needed again.
    explicit UnitsKept(Conversion& c)
        : c_(c),
          index_(c.units.UnitsIndex),
          scale_(c.units.UnitsScale),
          flags_(c.out.CurrentGerberFormat.flags) {}
    ~UnitsKept() {
        c_.units.UnitsIndex = index_;
        c_.units.UnitsScale = scale_;
        c_.out.CurrentGerberFormat.flags = flags_;
    }
    // A copy would restore the same values a second time, perhaps over units set in between.
    UnitsKept(const UnitsKept&) = delete;
    UnitsKept& operator=(const UnitsKept&) = delete;

  private:
    Conversion& c_;
    std::uint8_t index_;
    double scale_;
    std::uint8_t flags_;
};

// The selected text of a box that shows `original`: the bytes as the file has them.
std::string SelectedBytes(const QPlainTextEdit& box, const std::string& original) {
    const QTextCursor cursor = box.textCursor();
    if (!cursor.hasSelection())
        return {};
    // The selection goes through a document fragment because QTextCursor::selectedText gives
    // U+2029 for a paragraph end, where toPlainText gives a line feed.
    const QString selected = cursor.selection().toPlainText();
    // A text that is no UTF-8 is shown as Latin-1: one character for each byte.
    return IsValidUtf8(original) ? LibraryText(selected) : selected.toLatin1().toStdString();
}

}  // namespace

// ---- Guess routine ----

CDlgTypeGuessRoutine::CDlgTypeGuessRoutine(Conversion& c, CWizardTemplate* t)
    : ModalDialog("Guess Routine For <Type>"),
      m_typeName(t != nullptr ? t->typeName : std::string()),
      c_(c),
      template_(t) {}

// Without a template only the title is set: the fields keep what they had, and OnOK then writes
// nothing.
void CDlgTypeGuessRoutine::OnInitDialog() {
    SetTitle("Guess Routine for " + m_typeName);
    if (template_ == nullptr)
        return;
    m_guessMode = template_->guessMode;
    m_guessNumber = template_->guessNumberMapped;
    m_strings = template_->guessStrings;
}

// The result tells the window whether to add a row too. The strings and the rows of the list box
// must stay in the same order, because Remove uses the row as an index into m_strings. Adding the
// same string twice is possible.
bool CDlgTypeGuessRoutine::AddString(const std::string& selected) {
    if (selected.empty()) {
        ShowMessageBox("You must select text in the file box before you can add it to the string box.",
                       MessageButtons::Ok, MessageIcon::Information);
        return false;
    }
    m_strings.push_back(selected);
    return true;
}

void CDlgTypeGuessRoutine::RemoveString(int index) {
    if (index >= 0 && index < static_cast<int>(m_strings.size()))
        m_strings.erase(m_strings.begin() + index);
}

// Reads byte by byte and ends a line at CR, LF or CR LF. The bytes "A", CR, CR, LF, "B" give three
// lines: "A" at the first CR, an empty one at the CR LF, and "B" at the end of the file, each
// stored with CR LF.
bool CDlgTypeGuessRoutine::LoadSampleFile(const std::string& path) {
    std::unique_ptr<InputStream> file = InputStream::Open(path);
    if (!file) {
        ShowOpenError(path);
        return false;
    }
    // Each line is cut again at every CR; every piece counts as a line. The pieces of the line that
    // reaches the limit are all kept.
    std::string text;
    std::string piece;
    int taken = 0;
    bool ended = false;
    while (!ended && taken < SampleFileLines) {
        int byte = file->Get();
        if (byte < 0 || byte == CtrlZ) {
            // A failed read also arrives as a negative byte, so Failed has to tell it from the end
            // of the file. The text is still local here, which leaves m_fileText as it was.
            if (file->Failed()) {
                ShowMessageBox("An error occurred while reading " + path + ".", MessageButtons::Ok,
                               MessageIcon::Error);
                return false;
            }
            if (piece.empty())
                break;
            // A last line without a line end is completed as if a line feed had followed. With an
            // empty piece the text ended right after a line end, and going on would add a blank
            // line.
            ended = true;
            byte = '\n';
        }
        if (byte == '\r' || byte == '\n') {
            // CR LF ends one line.
            if (byte == '\r') {
                // The byte after a CR is read ahead. A line feed belongs to this line end and is
                // dropped, another byte goes back to start the next line, and a negative value is
                // no byte that could be put back.
                const int next = file->Get();
                if (next != '\n' && next >= 0)
                    file->Unget(next);
            }
            text += piece;
            text += "\r\n";
            piece.clear();
            ++taken;
            continue;
        }
        piece += static_cast<char>(byte);
    }
    m_fileText = std::move(text);
    return true;
}

void CDlgTypeGuessRoutine::OnOK() {
    if (template_ == nullptr)
        return;
    template_->guessMode = m_guessMode;
    template_->guessNumberMapped = m_guessNumber;
    template_->guessStrings = m_strings;
}

std::unique_ptr<QDialog> CDlgTypeGuessRoutine::CreateWindow(QWidget* owner) {
    auto window = std::make_unique<QDialog>(owner);
    // The form is only a set of pointers to widgets that the window owns. The handlers share it,
    // so it lives as long as their connections, which go with the window.
    auto ui = std::make_shared<Ui::CDlgTypeGuessRoutine>();
    ui->setupUi(window.get());
    OnInitDialog();
    window->setWindowTitle(DisplayText(Title()));
    QRadioButton* modes[] = {ui->noGuessRadio, ui->stringsRadio, ui->mapRadio};
    // A mode outside 0 to 2 would index past the array. A template with mode 7 shows the first
    // button, and enableByMode below then sets m_guessMode to 0.
    modes[m_guessMode >= 0 && m_guessMode <= 2 ? m_guessMode : 0]->setChecked(true);
    // Qt clamps the value to the spin box's range, and OK stores what the box then holds.
    ui->numberSpin->setValue(m_guessNumber);
    for (const std::string& text : m_strings)
        ui->stringList->AddString(text);
    // Takes the mode from the radio buttons first and enables the controls by it, so a button must
    // already be checked when this runs for the first time.
    const auto enableByMode = [this, ui] {
        m_guessMode = ui->stringsRadio->isChecked() ? 1 : ui->mapRadio->isChecked() ? 2 : 0;
        const bool strings = StringsEnabled(m_guessMode);
        ui->stringList->setEnabled(strings);
        ui->addButton->setEnabled(strings);
        ui->removeButton->setEnabled(strings);
        ui->selectFileButton->setEnabled(strings);
        ui->numberSpin->setEnabled(NumberEnabled(m_guessMode));
    };
    enableByMode();
    // The clicked signal comes once for a user's choice; toggled would come for the button
    // switched off as well, and for setChecked.
    for (QRadioButton* radio : modes)
        QObject::connect(radio, &QRadioButton::clicked, window.get(), enableByMode);
    QObject::connect(ui->addButton, &QPushButton::clicked, window.get(), [this, ui] {
        // The whole file text decides how the selection becomes bytes again, since a selected part
        // alone cannot tell how the box decoded the file.
        const std::string selected = SelectedBytes(*ui->fileText, m_fileText);
        if (AddString(selected))
            ui->stringList->InsertString(-1, selected);
    });
    QObject::connect(ui->removeButton, &QPushButton::clicked, window.get(), [this, ui] {
        // A list widget can have a current row while nothing is selected, so both are asked before
        // a string is removed.
        const int index = ui->stringList->currentRow();
        if (index < 0 || ui->stringList->selectedItems().isEmpty())
            return;
        RemoveString(index);
        ui->stringList->DeleteString(index);
    });
    QObject::connect(ui->selectFileButton, &QPushButton::clicked, window.get(), [this, ui] {
        FileDialog browse(true, std::string(), std::string(),
                          FileDialogFlag::HideReadOnly | FileDialogFlag::OverwritePrompt, std::string());
        if (browse.DoModal() != DialogOk)
            return;
        if (LoadSampleFile(browse.GetPathName())) {
            std::string shown = m_fileText;
            // The box shows line ends as its own.
            std::string plain;
            // Only this copy loses the CR of each CR LF; m_fileText keeps its line ends.
            plain.reserve(shown.size());
            for (std::size_t i = 0; i < shown.size(); ++i) {
                if (shown[i] == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n')
                    continue;
                plain += shown[i];
            }
            ui->fileText->setPlainText(DisplayText(plain));
        }
    });
    // The spin box has no handler of its own, so its number is read only here, and that must come
    // before OnOK copies the fields to the template.
    QObject::connect(ui->buttons, &QDialogButtonBox::accepted, window.get(), [this, ui, w = window.get()] {
        m_guessMode = ui->stringsRadio->isChecked() ? 1 : ui->mapRadio->isChecked() ? 2 : 0;
        m_guessNumber = ui->numberSpin->value();
        OnOK();
        w->accept();
    });
    QObject::connect(ui->buttons, &QDialogButtonBox::rejected, window.get(), &QDialog::reject);
    return window;
}

// ---- Save type ----

CDlgSaveType::CDlgSaveType(Conversion& c, std::string typeName, CTmplSheet* sheet)
    : ModalDialog("Save Aperture List Type "),
      m_template(c.out.CurrentGerberFormat),
      m_typeName(std::move(typeName)),
      c_(c),
      sheet_(sheet) {}

// Without a sheet the template stays as the constructor made it, from the conversion's current
// format.
void CDlgSaveType::OnInitDialog() {
    if (sheet_ != nullptr)
        sheet_->data.GatherTemplate(c_, m_template);
}

// Borrows the guess routine of the saved type, if there is one, and lets the user edit it in
// m_template. Nothing is written to disk here; OnOK does that.
void CDlgSaveType::OnAddToGuessRoutine(const std::string& typeName) {
    m_typeName = typeName;
    // The guess routine's title names the type being saved.
    m_template.typeName = typeName;
    const std::string directory = GetWizardDirectory();
    if (!directory.empty() && !typeName.empty()) {
        CWizardTemplate saved(c_.out.CurrentGerberFormat);
        saved.typeName = typeName;
        saved.path = WizardTemplatePath(directory, typeName);
        // The units come back at the end of this block, before the guess routine dialog opens.
        const UnitsKept units(c_);
        // A type saved again keeps its guess routine.
        if (PathExists(saved.path) && saved.Read(c_, true)) {
            m_template.guessMode = saved.guessMode;
            m_template.guessNumberMapped = saved.guessNumberMapped;
            m_template.guessStrings = saved.guessStrings;
        }
    }
    // The result of DoModal is not needed, because the dialog changes m_template on OK only. After
    // Cancel the routine borrowed above remains in it.
    CDlgTypeGuessRoutine routine(c_, &m_template);
    routine.DoModal();
}

// The layout is gathered again because OnInitDialog took it when the window was built. The sheet's
// savedTemplate is refreshed only after a successful save, so a failed one still counts as an
// unsaved change.
bool CDlgSaveType::OnOK(const std::string& typeName) {
    m_typeName = typeName;
    if (sheet_ != nullptr)
        sheet_->data.GatherTemplate(c_, m_template);
    if (!SaveTemplate(c_.app, m_template, typeName, false))
        return false;
    // What is saved is no longer a change the finish step asks about.
    if (sheet_ != nullptr)
        sheet_->data.GatherTemplate(c_, sheet_->data.savedTemplate);
    return true;
}

std::unique_ptr<QDialog> CDlgSaveType::CreateWindow(QWidget* owner) {
    auto window = std::make_unique<QDialog>(owner);
    auto ui = std::make_shared<Ui::CDlgSaveType>();
    ui->setupUi(window.get());
    OnInitDialog();
    ui->nameEdit->setText(DisplayText(m_typeName));
    ui->nameEdit->selectAll();
    QObject::connect(ui->guessButton, &QPushButton::clicked, window.get(),
                     [this, ui] { OnAddToGuessRoutine(LibraryText(ui->nameEdit->text())); });
    QObject::connect(ui->buttons, &QDialogButtonBox::accepted, window.get(), [this, ui, w = window.get()] {
        // When nothing was saved the window stays open, with the name still in its box.
        if (OnOK(LibraryText(ui->nameEdit->text())))
            w->accept();
    });
    QObject::connect(ui->buttons, &QDialogButtonBox::rejected, window.get(), &QDialog::reject);
    return window;
}

// ---- Options ----

struct CDlgOptions::Window {
    // Owned by the handlers of CreateWindow; window_ only points to it while the window exists.
    Ui::CDlgOptions ui;
};

CDlgOptions::CDlgOptions(Conversion& c, bool autoLoad)
    : ModalDialog("Options"), m_wizardDirectory(GetWizardDirectory()), m_autoLoad(autoLoad), c_(c) {}

// An empty directory leaves the previous list and selection alone. Otherwise the selection is
// cleared too, as it may name a type that the new directory does not have.
void CDlgOptions::FillTypeList() {
    if (m_wizardDirectory.empty())
        return;
    m_types.clear();
    m_selectedType.clear();
    ListWizardLayouts(m_types, m_wizardDirectory);
    ShowTypes();
}

// Rows are added in the order of m_types, without sorting, because the selected row is later used
// as an index into it.
void CDlgOptions::ShowTypes() {
    if (window_ == nullptr)
        return;
    QListWidget& list = *window_->ui.typesList;
    const QSignalBlocker blocker(list);
    list.clear();
    for (const std::string& type : m_types)
        list.addItem(DisplayText(type));
}

void CDlgOptions::ChangeDirectory(const std::string& folder) {
    m_wizardDirectory = folder;
    // The edit box must follow the field: the handlers read the directory back from the box, and
    // an old text there would undo the change.
    if (window_ != nullptr)
        window_->ui.directoryEdit->setText(DisplayText(folder));
    FillTypeList();
}

// Reads the selected type from its file, edits its guess routine and writes it back to where it
// came from. A failed read or Cancel leaves the file untouched.
void CDlgOptions::OnEditGuessRoutine() {
    if (m_selectedType.empty() || m_wizardDirectory.empty())
        return;
    CWizardTemplate t(c_.out.CurrentGerberFormat);
    t.typeName = m_selectedType;
    t.path = WizardTemplatePath(m_wizardDirectory, m_selectedType);
    {
        const UnitsKept units(c_);
        if (!t.Read(c_, false))
            return;
    }
    CDlgTypeGuessRoutine routine(c_, &t);
    if (routine.DoModal() != DialogOk)
        return;
    // The directories are compared as plain strings, so the same folder spelled with and without a
    // final slash counts as two and takes the path below.
    if (m_wizardDirectory == GetWizardDirectory()) {
        SaveTemplate(c_.app, t, t.typeName, true);
        return;
    }
    // The type was read from the directory the dialog shows, which is not stored yet: it goes back
    // there, not into the stored directory, where it could replace another type of that name.
    const std::string text = WizardTemplateText(t);
    if (!ReplaceFile(t.path, [&text](OutputFile& file) {
            file.Write(text);
            return true;
        }))
        ShowMessageBox("Unable to open " + t.path + ".", MessageButtons::Ok, MessageIcon::None);
}

// Only the directory is stored here. The autoload choice stays in m_autoLoad, which can be read
// after the window has closed.
bool CDlgOptions::OnOK() {
    if (m_wizardDirectory != GetWizardDirectory())
        return SetWizardDirectory(c_.app, m_wizardDirectory);
    return true;
}

std::unique_ptr<QDialog> CDlgOptions::CreateWindow(QWidget* owner) {
    auto window = std::make_unique<QDialog>(owner);
    auto parts = std::make_shared<Window>();
    Ui::CDlgOptions& ui = parts->ui;
    ui.setupUi(window.get());
    window_ = parts.get();
    // The dialog object can outlive its window. With window_ null again, ShowTypes and
    // ChangeDirectory work on the fields alone instead of using a dangling pointer.
    QObject::connect(window.get(), &QObject::destroyed, [this] { window_ = nullptr; });
    ui.directoryEdit->setText(DisplayText(m_wizardDirectory));
    ui.autoLoadCheck->setChecked(m_autoLoad);
    FillTypeList();
    // FillTypeList returns before showing anything when the directory is empty; this call shows
    // m_types in that case as well.
    ShowTypes();
    // Copies the controls into the fields. A row counts only if it lies within m_types and is
    // really selected; otherwise m_selectedType becomes empty, and OnEditGuessRoutine does
    // nothing.
    const auto readControls = [this, parts] {
        const Ui::CDlgOptions& form = parts->ui;
        m_wizardDirectory = LibraryText(form.directoryEdit->text());
        m_autoLoad = form.autoLoadCheck->isChecked();
        const int row = form.typesList->currentRow();
        m_selectedType =
            row >= 0 && row < static_cast<int>(m_types.size()) && !form.typesList->selectedItems().isEmpty()
                ? m_types[static_cast<std::size_t>(row)]
                : std::string();
    };
    QObject::connect(ui.changeButton, &QPushButton::clicked, window.get(), [this, readControls] {
        readControls();
        std::string folder;
        if (BrowseForFolder(c_.app, folder,
                            "Please select the directory where you would like to store your wizard files."))
            ChangeDirectory(folder);
    });
    QObject::connect(ui.editButton, &QPushButton::clicked, window.get(), [this, readControls] {
        readControls();
        OnEditGuessRoutine();
    });
    QObject::connect(ui.buttons, &QDialogButtonBox::accepted, window.get(),
                     [this, readControls, w = window.get()] {
                         readControls();
                         OnOK();
                         w->accept();
                     });
    QObject::connect(ui.buttons, &QDialogButtonBox::rejected, window.get(), &QDialog::reject);
    return window;
}

}  // namespace kestrovane
