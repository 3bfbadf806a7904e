/*
 * Shows a file dialog that also asks for the type of the aperture file, by adding a type list and
 * three buttons to Qt's own dialog. The types form one vector, with the saved layouts in front and
 * the built-in sources behind them in id order, and the selection is an index into it or -1.
 * Opening the window fills the vector and connects the controls, whose handlers change the
 * selection and redraw the list. When the dialog finishes, the selected entry is kept by name, so
 * that the next window can find it again even if positions have moved.
 */
#include "exports/dialogs/dlg_kestrovane.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "conversion/source_table.h"
#include "exports/module.h"
#include "platform/display_text.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/native_path.h"
#include "support/messages.h"
#include "support/paths.h"
#include "ui_CDlgKestrovane.h"
#include "wizard/dialogs/type_dialogs.h"

namespace kestrovane {

namespace {

bool NamesExistingFile(const std::string& path) {
    if (path.empty())
        return false;
    const std::optional<FileAttributes> attributes = GetFileAttributes(path);
    return attributes.has_value() && !attributes->isFolder;
}

// The file named in the dialog: the one selected in the list, or the name typed.
std::string CurrentPath(const QFileDialog& dialog) {
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? std::string() : LibraryText(files.first());
}

// Moves a control of the added panel into the file dialog's grid.
void MoveToGrid(QLayout& from, QGridLayout& grid, QWidget* widget, int row, int column,
                Qt::Alignment alignment = {}) {
    // removeWidget takes the control out of the layout but not out of its parent; addWidget then
    // makes it a child of the file dialog, so it no longer depends on the panel it came from.
    from.removeWidget(widget);
    grid.addWidget(widget, row, column, alignment);
}

}  // namespace

// Neither pointer owns anything: the dialog belongs to the caller of CreateWindow and the combo
// box to the dialog. The struct is dropped as soon as the dialog is destroyed.
struct CDlgKestrovane::Window {
    QFileDialog* dialog = nullptr;
    QComboBox* typeCombo = nullptr;
};

CDlgKestrovane::CDlgKestrovane(ExportsModule& module, bool open, std::string defaultExtension,
                               std::string fileName)
    : ModalDialog("Import Aperture Files"),
      module_(module),
      open_(open),
      defaultExtension_(std::move(defaultExtension)),
      fileName_(std::move(fileName)) {
    // Without a display the parameter list answers the dialog: the file, or (once the file is
    // known) its type.
    SetAnswerParameter(fileName_.empty() ? "FileN" : "FileT");
    // An existing file brings its own folder, so the current folder is needed only without one.
    if (!NamesExistingFile(fileName_))
        m_initialDir = GetCurrentFolder(false);
}

// Defined here because deleting the Window struct needs its full definition, which only this
// source has.
CDlgKestrovane::~CDlgKestrovane() = default;

// Expects a vector without layouts and a selection counted among the sources alone. With 3
// layouts, a selected source 2 moves to 5, while -1 stays -1.
void CDlgKestrovane::AddWizardTypes() {
    m_wizardCount = 0;
    const std::vector<std::string> titles = ListWizardLayouts(module_);
    types_.insert(types_.begin(), titles.begin(), titles.end());
    m_wizardCount = static_cast<int>(titles.size());
    if (selected_ >= 0)
        selected_ += m_wizardCount;
}

void CDlgKestrovane::FillTypeList() {
    types_.clear();
    selected_ = -1;
    m_wizardCount = 0;
    layoutGuessed_ = false;
    AddWizardTypes();
    // The sources must follow in id order without gaps, because SourceChosen gets the id back by
    // subtracting the number of layouts.
    for (std::size_t id = 0; id < ApertureSourceCount; ++id)
        types_.emplace_back(ApertureSourceNames[id]);
    // The earlier choice is found again by name. Layouts come first, so a layout wins over a
    // source of the same name.
    const auto found = std::find(types_.begin(), types_.end(), m_typeName);
    selected_ = found == types_.end() ? -1 : static_cast<int>(found - types_.begin());
}

void CDlgKestrovane::SelectIndex(int index) {
    selected_ = index >= 0 && index < static_cast<int>(types_.size()) ? index : -1;
    layoutGuessed_ = false;
    ShowTypeList();
}

bool CDlgKestrovane::LayoutChosen() const {
    return layoutGuessed_ || (selected_ >= 0 && selected_ < m_wizardCount);
}

ApertureSourceId CDlgKestrovane::SourceChosen() const {
    // The number of layouts is never negative, so this comparison also catches -1, the state with
    // nothing selected. Behind 3 layouts, selection 5 is source 2.
    if (layoutGuessed_ || selected_ < m_wizardCount)
        return NoApertureSource;
    const int source = selected_ - m_wizardCount;
    return IsApertureSource(static_cast<unsigned>(source)) ? static_cast<ApertureSourceId>(source)
                                                           : NoApertureSource;
}

void CDlgKestrovane::ChooseLayout(const std::string& title) {
    // Only the layouts are searched, so a built-in source that happens to have the same name is
    // not taken.
    const auto end = types_.begin() + m_wizardCount;
    const auto found = std::find(types_.begin(), end, title);
    selected_ = found == end ? -1 : static_cast<int>(found - types_.begin());
    // The flag makes LayoutChosen true even when the title is not in the list and the selection is
    // -1; the title itself is then found in m_typeName.
    layoutGuessed_ = true;
    m_typeName = title;
}

void CDlgKestrovane::ChooseSource(ApertureSourceId source) {
    // An id outside the table leaves the earlier choice untouched.
    if (!IsApertureSource(source))
        return;
    selected_ = m_wizardCount + source;
    layoutGuessed_ = false;
    // The result list names the type, so that it replays the import without the dialog.
    m_typeName = ApertureSourceNames[source];
}

void CDlgKestrovane::OnGuessType(const std::string& path) {
    module_.conversion.out.ApertureFilePath = path;
    if (path.empty()) {
        SelectIndex(-1);
        return;
    }
    // A layout that matches ends the guess, even if it is not in the list and nothing gets
    // selected; the built-in sources are tried only when no layout matches.
    const std::string title = FindMatchingWizardLayout(module_, path);
    if (!title.empty()) {
        const auto end = types_.begin() + m_wizardCount;
        const auto found = std::find(types_.begin(), end, title);
        SelectIndex(found == end ? -1 : static_cast<int>(found - types_.begin()));
        return;
    }
    const ApertureSourceId source = GuessApertureSourceQuietly(module_, path);
    if (IsApertureSource(source)) {
        SelectIndex(m_wizardCount + source);
        return;
    }
    ShowMessageUnlessQuiet(module_.theApp, "Not familiar with format of %s.", path);
    SelectIndex(-1);
}

bool CDlgKestrovane::OnUseWizard(const std::string& path) {
    if (path.empty()) {
        ShowMessageBox("Select a file.", MessageButtons::Ok, MessageIcon::Information);
        return false;
    }
    // The path is kept separately because this way of closing skips the file dialog's own accept
    // step, which reports the selected file.
    m_wizardFile = path;
    m_useWizard = true;
    return true;
}

void CDlgKestrovane::OnOptions() {
    CDlgOptions options(module_.conversion, m_autoLoad);
    if (options.DoModal() != DialogOk)
        return;
    m_autoLoad = options.m_autoLoad;
    // The layouts may have changed with the wizard directory: list them anew, keeping the selected
    // entry where it is still there.
    std::string selectedLayout;
    // A layout is remembered by title, since its position may differ in the new list.
    if (selected_ >= 0 && selected_ < m_wizardCount)
        selectedLayout = types_[static_cast<std::size_t>(selected_)];
    const bool layoutSelected = !selectedLayout.empty();
    // A source goes back to being counted without layouts, as AddWizardTypes expects. With 3
    // layouts, selection 5 becomes 2, and if the new list has 4 layouts it ends at 6.
    if (selected_ >= m_wizardCount)
        selected_ -= m_wizardCount;
    else
        selected_ = -1;
    // Uses the old number of layouts, so it has to run before AddWizardTypes replaces that number.
    types_.erase(types_.begin(), types_.begin() + m_wizardCount);
    AddWizardTypes();
    if (layoutSelected) {
        const auto end = types_.begin() + m_wizardCount;
        const auto found = std::find(types_.begin(), end, selectedLayout);
        // A layout that has gone from the list leaves nothing selected.
        selected_ = found == end ? -1 : static_cast<int>(found - types_.begin());
    }
    ShowTypeList();
}

void CDlgKestrovane::OnDestroy() {
    // Taken while the vector still matches the selection; the next FillTypeList looks this name
    // up. With nothing selected the name is emptied.
    m_typeName = selected_ >= 0 ? types_[static_cast<std::size_t>(selected_)] : std::string();
}

void CDlgKestrovane::ShowTypeList() {
    // The selection can change while no window exists; the list is then drawn by CreateWindow.
    if (!window_)
        return;
    QComboBox& combo = *window_->typeCombo;
    // Clearing the combo box and adding its first entry both change its current index. Without the
    // blocker, the handler connected in CreateWindow would overwrite selected_ before it is shown.
    const QSignalBlocker blocker(combo);
    combo.clear();
    for (const std::string& type : types_)
        combo.addItem(DisplayText(type));
    combo.setCurrentIndex(selected_);
}

std::unique_ptr<QDialog> CDlgKestrovane::CreateWindow(QWidget* owner) {
    // A wizard request from an earlier showing must not carry over to this one.
    m_useWizard = false;
    FillTypeList();

    auto dialog = std::make_unique<QFileDialog>(owner, DisplayText(Title()));
    // The controls are added to the dialog's layout, which a native dialog does not offer.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(open_ ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog->setFileMode(open_ ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!defaultExtension_.empty())
        dialog->setDefaultSuffix(DisplayText(defaultExtension_));
    // "*.*" matches every name, also one without a dot.
    dialog->setNameFilter(QStringLiteral("*.* (*)"));
    if (NamesExistingFile(fileName_)) {
        dialog->selectFile(DisplayText(NativePath(fileName_)));
    } else if (!m_initialDir.empty()) {
        dialog->setDirectory(DisplayText(NativePath(m_initialDir)));
    }

    // The type list and the buttons go into the file dialog's own grid: the list under the file
    // name, the buttons under Open and Cancel, so that they line up as the dialog is resized.
    auto ui = std::make_shared<Ui::CDlgKestrovane>();
    auto* controls = new QWidget(dialog.get());
    ui->setupUi(controls);
    auto* grid = qobject_cast<QGridLayout*>(dialog->layout());
    if (grid != nullptr) {
        // Read once, before the first control is added, because the added row raises the count.
        const int row = grid->rowCount();
        // The label stands level with the list beside it, the buttons below reaching further down.
        ui->typeLabel->setMinimumHeight(ui->typeCombo->sizeHint().height());
        MoveToGrid(*ui->controlsLayout, *grid, ui->typeLabel, row, 0, Qt::AlignTop);
        MoveToGrid(*ui->controlsLayout, *grid, ui->typeCombo, row, 1, Qt::AlignTop);
        MoveToGrid(*ui->controlsLayout, *grid, ui->buttonsPanel, row, 2, Qt::AlignTop);
        // The controls have moved out, and the emptied panel would otherwise lie over the file
        // dialog.
        controls->hide();
    } else if (dialog->layout() != nullptr) {
        dialog->layout()->addWidget(controls);
    }

    // Must be set before ShowTypeList, which does nothing without a window.
    window_ = std::make_unique<Window>(Window{dialog.get(), ui->typeCombo});
    ShowTypeList();

    QFileDialog* const window = dialog.get();
    // A choice made by hand replaces a guessed layout. The handlers capture this object, so it has
    // to outlive the dialog.
    QObject::connect(ui->typeCombo, &QComboBox::currentIndexChanged, window, [this](int index) {
        selected_ = index;
        layoutGuessed_ = false;
    });
    QObject::connect(ui->guessTypeButton, &QPushButton::clicked, window,
                     [this, window] { OnGuessType(CurrentPath(*window)); });
    QObject::connect(ui->useWizardButton, &QPushButton::clicked, window, [this, window] {
        if (OnUseWizard(CurrentPath(*window)))
            static_cast<QDialog*>(window)->done(QDialog::Accepted);
    });
    QObject::connect(ui->optionsButton, &QPushButton::clicked, window, [this] { OnOptions(); });
    QObject::connect(window, &QFileDialog::fileSelected, window,
                     [this](const QString& file) { fileName_ = LibraryText(file); });
    QObject::connect(window, &QDialog::finished, window, [this] { OnDestroy(); });
    QObject::connect(window, &QObject::destroyed, [this] { window_.reset(); });
    return dialog;
}

}  // namespace kestrovane
