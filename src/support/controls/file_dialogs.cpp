/*
 * Runs Qt file dialogs from plain objects that hold the settings before the window exists and the
 * chosen paths after it is gone. DoModal leads to CreateWindow, which configures the window, runs
 * the template, connects the signals and calls OnInitDialog last; derived classes add their parts
 * through that hook and OnFolderChange. The folder shown is tracked throughout, so that on OK it
 * can go to the caller or become the current directory. RunFileDialog wraps such a run with an
 * optional restore of the current directory and a walk over the chosen paths.
 */
#include "support/controls/file_dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLayout>

#include "platform/display_text.h"
#include "platform/files.h"
#include "platform/native_path.h"
#include "support/controls/button_with_action.h"
#include "support/controls/column_widths.h"
#include "support/controls/file_dialog_filter.h"
#include "support/known_folders.h"
#include "support/paths.h"

namespace kestrovane {

namespace {

// Keeps null apart from "": null leaves the dialog's own text, "" replaces it with an empty one.
std::optional<std::string> OptionalText(const char* text) {
    return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

bool IsAbsoluteName(std::string_view name) {
    // Any name with a colon in second place counts, so "C:notes.txt" does as well as
    // "C:\notes.txt".
    return (!name.empty() && (name[0] == '\\' || name[0] == '/')) || (name.size() > 1 && name[1] == ':');
}

class WaitCursor {
  public:
    // The answer is kept so that the destructor takes back exactly what was set. Qt stacks
    // override cursors, and each one needs its own restore.
    WaitCursor() : shown_(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        if (shown_)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() {
        if (shown_)
            QApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    bool shown_;
};

}  // namespace

// ---- FileDialog ----

FileDialog::FileDialog(bool open, std::string defaultExtension, std::string fileName, std::uint32_t flags,
                       std::string filter, QWidget* parent)
    : ModalDialog(open ? "Open" : "Save As"),
      open_(open),
      defaultExtension_(std::move(defaultExtension)),
      fileName_(std::move(fileName)),
      flags_(flags | FileDialogFlag::Explorer | FileDialogFlag::EnableSizing),
      filter_(std::move(filter)),
      parent_(parent) {}

FileDialog::~FileDialog() = default;

int FileDialog::DoModal() {
    // A dialog can run more than once; without this, a cancelled run would still report the paths
    // of the run before.
    chosen_.clear();
    const int result = ModalDialog::DoModal();
    // window_ does not own the window, so it must not outlast the run.
    window_ = nullptr;
    return result;
}

std::string FileDialog::GetPathName() const {
    return chosen_.empty() ? std::string() : chosen_.front();
}

std::unique_ptr<QDialog> FileDialog::CreateWindow(QWidget* owner) {
    // A parent given to the constructor goes before the owner that the caller passes.
    auto window = std::make_unique<QFileDialog>(parent_ != nullptr ? parent_ : owner);
    QFileDialog& w = *window;
    // Needed for all that reaches into the window: the column fitting, the template and the added
    // button work on Qt child widgets, which a native dialog does not offer.
    w.setOption(QFileDialog::DontUseNativeDialog);
    w.setOption(QFileDialog::HideNameFilterDetails);
    w.setSizeGripEnabled(true);
    FitFileDialogColumns(w);
    w.setWindowTitle(DisplayText(Title()));
    w.setAcceptMode(open_ ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // A save dialog, and an open dialog whose file need not exist, take any name.
    if (open_ && (flags_ & FileDialogFlag::AllowMultiSelect))
        w.setFileMode(QFileDialog::ExistingFiles);
    else if (open_ && (flags_ & FileDialogFlag::FileMustExist))
        w.setFileMode(QFileDialog::ExistingFile);
    else
        w.setFileMode(QFileDialog::AnyFile);
    // The option is the reverse of the flag: without OverwritePrompt, saving over a file asks
    // nothing.
    w.setOption(QFileDialog::DontConfirmOverwrite, (flags_ & FileDialogFlag::OverwritePrompt) == 0);
    if (!filter_.empty()) {
        QStringList nameFilters;
        for (const std::string& nameFilter : FileDialogNameFilters(filter_))
            nameFilters << DisplayText(nameFilter);
        w.setNameFilters(nameFilters);
    }
    if (!defaultExtension_.empty())
        w.setDefaultSuffix(DisplayText(defaultExtension_));
    if (!initialFolder_.empty())
        w.setDirectory(DisplayText(NativePath(initialFolder_)));
    // Comes after the start folder: a relative name is taken within that folder, while an absolute
    // one moves the dialog to its own.
    if (!fileName_.empty())
        w.selectFile(DisplayText(NativePath(fileName_)));
    // Runs before the folder is recorded below, so a folder that the template sets is noticed, and
    // before OnInitDialog, so overrides find the extra controls in place.
    if (template_)
        template_(w);

    window_ = &w;
    folder_ = LibraryText(w.directory().absolutePath());
    // The window is the context object, so the connection ends with it, though the handler writes
    // to this dialog object.
    QObject::connect(&w, &QFileDialog::directoryEntered, &w, [this](const QString& folder) {
        folder_ = LibraryText(folder);
        OnFolderChange(folder_);
    });
    QObject::connect(&w, &QFileDialog::filesSelected, &w, [this, &w](const QStringList& files) {
        const std::string shown = LibraryText(w.directory().absolutePath());
        // The folder may have changed without a directoryEntered signal. Comparing here brings
        // folder_ and the overrides up to date before the paths are stored.
        if (shown != folder_) {
            folder_ = shown;
            OnFolderChange(folder_);
        }
        chosen_.clear();
        for (const QString& file : files)
            chosen_.push_back(LibraryText(file));
    });
    // Called from here and not from a constructor, so the overrides of derived classes do run.
    OnInitDialog(w);
    return window;
}

void FileDialog::OnInitDialog(QFileDialog&) {}

void FileDialog::OnFolderChange(const std::string&) {}

// ---- CCustomFileDialog ----

CCustomFileDialog::CCustomFileDialog(FileDialogTemplate extraControls, bool open, QWidget* parent,
                                     std::string defaultExtension, const std::string& fileName,
                                     std::string filter, std::uint32_t flags, const char* okText,
                                     const char* title, std::string* folder, bool /*newStyle*/,
                                     bool changeFolder)
    : FileDialog(open, std::move(defaultExtension), fileName, flags, std::move(filter), parent),
      okText_(OptionalText(okText)),
      folderOut_(folder),
      changeFolder_(changeFolder) {
    if (extraControls) {
        AddFlags(FileDialogFlag::EnableTemplate);
        SetTemplate(std::move(extraControls));
    }
    // The name of an existing file brings its own folder, so no start folder is set then and
    // StartFolder() stays empty. A missing file or an empty name starts in the caller's folder, or
    // else in the current one.
    if (fileName.empty() || !PathExists(fileName)) {
        // The caller's string is read now and written after OK, so it must hold the start folder
        // at construction and live until DoModal has returned.
        startFolder_ = folderOut_ != nullptr ? *folderOut_ : GetCurrentFolder(false);
        SetInitialFolder(startFolder_);
        lastFolder_ = startFolder_;
    }
    if (title != nullptr)
        SetTitle(title);
}

void CCustomFileDialog::OnInitDialog(QFileDialog& window) {
    FileDialog::OnInitDialog(window);
    if (okText_)
        window.setLabelText(QFileDialog::Accept, DisplayText(*okText_));
    // The first folder is not entered by the user and raises no signal. Reporting it by hand gives
    // lastFolder_ a value even if the user never leaves that folder.
    OnFolderChange(GetFolderPath());
}

void CCustomFileDialog::OnFolderChange(const std::string& folder) {
    FileDialog::OnFolderChange(folder);
    lastFolder_ = folder;
}

int CCustomFileDialog::DoModal() {
    const int result = FileDialog::DoModal();
    // After a cancel, neither the caller's string nor the current directory has changed through
    // this class.
    if (result == DialogOk)
        ApplyLastFolder();
    return result;
}

void CCustomFileDialog::ApplyLastFolder() {
    if (folderOut_ != nullptr)
        *folderOut_ = lastFolder_;
    // RunFileDialog with keepCurrentFolder set undoes this change again once DoModal returns, but
    // the caller's string keeps the folder.
    if (folderOut_ == nullptr || changeFolder_)
        ChangeFolder(lastFolder_);
}

// ---- CCustomFileWOptionsDialog ----

CCustomFileWOptionsDialog::CCustomFileWOptionsDialog(FileDialogTemplate extraControls, bool open,
                                                     const char* title, const char* okText,
                                                     std::string buttonName, const char* buttonText,
                                                     std::function<void()> action, bool multiSelect,
                                                     std::string* folder, std::string defaultExtension,
                                                     const std::string& fileName, std::string filter)
    : CCustomFileDialog(std::move(extraControls), open, nullptr, std::move(defaultExtension), fileName,
                        std::move(filter),
                        FileDialogFlag::Explorer | FileDialogFlag::OverwritePrompt |
                            (multiSelect ? FileDialogFlag::AllowMultiSelect : 0),
                        okText, title, folder, false, false),
      buttonName_(std::move(buttonName)),
      buttonText_(OptionalText(buttonText)),
      action_(std::move(action)) {}

void CCustomFileWOptionsDialog::OnInitDialog(QFileDialog& window) {
    CCustomFileDialog::OnInitDialog(window);
    // The action is copied, not moved, because a later run builds a new window with another
    // button. The button has no parent yet; one of the branches below must hand it to the window.
    auto* button = new CButtonWithAction(action_);
    button->setObjectName(DisplayText(buttonName_));
    if (buttonText_)
        button->setText(DisplayText(*buttonText_));
    // The button bears the same name already but is not yet in the window, so the search can find
    // only the placeholder.
    QWidget* placeholder =
        buttonName_.empty() ? nullptr : window.findChild<QWidget*>(DisplayText(buttonName_));
    QLayout* layout = placeholder != nullptr && placeholder->parentWidget() != nullptr
                          ? placeholder->parentWidget()->layout()
                          : nullptr;
    if (layout != nullptr && layout->replaceWidget(placeholder, button) != nullptr) {
        // Leaving the layout does not remove the placeholder from its parent, so it has to be
        // deleted here.
        delete placeholder;
        return;
    }
    // Reached when there is no placeholder or no layout gave up its place; deleting null does
    // nothing. The button then goes to the first home that exists: the grid, the button box, any
    // layout, or the bare window.
    delete placeholder;
    auto* buttons = window.findChild<QDialogButtonBox*>();
    auto* grid = qobject_cast<QGridLayout*>(window.layout());
    const int buttonsIndex = grid != nullptr && buttons != nullptr ? grid->indexOf(buttons) : -1;
    if (buttonsIndex >= 0) {
        // Under Cancel, in the column of Open and Cancel: inside their box it would go above Open,
        // and the file name would no longer stand level with its button.
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(buttonsIndex, &row, &column, &rowSpan, &columnSpan);
        // rowCount() is the first row past the end: in a grid of 4 rows, 0 to 3, the button lands
        // in row 4, below everything else.
        grid->addWidget(button, grid->rowCount(), column, 1, columnSpan);
    } else if (buttons != nullptr) {
        buttons->addButton(button, QDialogButtonBox::ActionRole);
    } else if (window.layout() != nullptr) {
        window.layout()->addWidget(button);
    } else {
        button->setParent(&window);
    }
}

// ---- CFileBrowse ----

CFileBrowse::CFileBrowse(const char* title, std::string defaultExtension, const std::string& fileName,
                         std::string filter, bool /*largeBuffer*/, bool open)
    : FileDialog(open, std::move(defaultExtension), fileName, FileDialogFlag::Explorer, std::move(filter)) {
    SetTitle(title != nullptr ? title : "Browse Files");
    // For an absolute name no start folder is set, and selecting the file in CreateWindow picks
    // the folder. "notes.txt" starts in the current one.
    if (!IsAbsoluteName(fileName))
        SetInitialFolder(GetCurrentFolder(false));
}

// ---- Running them ----

CurrentFolderKeeper::CurrentFolderKeeper(bool restore)
    : folder_(restore ? GetCurrentFolder(false) : std::string()), restore_(restore) {}

CurrentFolderKeeper::~CurrentFolderKeeper() {
    // An empty folder means that there is nothing to go back to.
    if (restore_ && !folder_.empty())
        ChangeFolder(folder_);
}

bool RunFileDialog(FileDialog& dialog, const std::function<bool(const std::string& path)>& perFile,
                   bool keepCurrentFolder) {
    int result;
    {
        // The inner block ends the keeper before the paths are walked, so perFile already runs in
        // the restored directory.
        const CurrentFolderKeeper keeper(keepCurrentFolder);
        result = dialog.DoModal();
    }
    if (result != DialogOk)
        return false;
    if (!perFile)
        return true;
    const WaitCursor waiting;
    // This is the dialog's own list, not a copy. perFile must not run the same dialog again, since
    // DoModal clears it.
    for (const std::string& path : dialog.GetPathNames()) {
        if (!perFile(path))
            return false;
    }
    return true;
}

std::string TextFilesFilter() {
    // A negative first argument puts the entry for all files last.
    return BuildFileDialogFilter(-1, {{"Text Files", "txt"}});
}

bool BrowseForTextFile(std::string& path, const char* title, bool open) {
    // The path passed in is the proposed name, and a cancel leaves it untouched. CFileBrowse sets
    // no multiple selection, so the first path is the whole answer.
    CFileBrowse browse(title, "txt", path, TextFilesFilter(), false, open);
    if (browse.DoModal() != DialogOk)
        return false;
    path = browse.GetPathName();
    return true;
}

std::string TextOrDocumentsFolder(const char* text) {
    return text != nullptr ? std::string(text) : GetDocumentsFolder();
}

}  // namespace kestrovane
