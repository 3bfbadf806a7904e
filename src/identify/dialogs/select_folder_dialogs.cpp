/*
 * Turns the general file dialog into two choosers for a scan's source, one for a folder and one
 * for an archive file, each with a button that opens the import settings of the scan context. The
 * base class builds the window first, and OnInitDialog then reworks it. The archive chooser keeps
 * the window's own way of accepting, while the folder chooser replaces it: its text box follows
 * the browsing unless files are listed under a filter, and Select passes through
 * CheckFolderSelection before the window may close.
 */
#include "identify/dialogs/select_folder_dialogs.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "identify/import_settings.h"
#include "platform/display_text.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/native_path.h"

namespace kestrovane {

namespace {

bool IsSeparator(char ch) {
    return ch == '/' || ch == '\\';
}

// The initial pattern of the file list: every file, the filter's, or none (only folders).
void ShowFilesOrFolders(QFileDialog& window, bool filesShown, bool withFilter) {
    // With files and a filter neither branch runs, and the filters already set on the window stay.
    if (!filesShown)
        window.setOption(QFileDialog::ShowDirsOnly, true);
    else if (!withFilter)
        window.setNameFilter(QStringLiteral("*"));
}

// The "&Options" button, under Cancel in the file dialog's column of buttons. It opens the import
// settings; what they say takes effect with the scan.
QPushButton* AddOptionsButton(QFileDialog& window, IMPORT_SCAN_CONTEXT& context, int row) {
    // The window owns the button. Without autoDefault off, Enter in a text field could press it.
    auto* button = new QPushButton(QStringLiteral("&Options"), &window);
    button->setObjectName(QStringLiteral("optionsButton"));
    button->setAutoDefault(false);
    // The context is captured by reference, so it must outlive the window.
    QObject::connect(button, &QPushButton::clicked, &window, [&context] { context.m_settings.DoModal(); });
    if (auto* grid = qobject_cast<QGridLayout*>(window.layout()))
        grid->addWidget(button, row, 2, Qt::AlignTop);
    else if (window.layout() != nullptr)
        window.layout()->addWidget(button);
    return button;
}

// The row under the file dialog's own rows, where the folder box and the Options button go.
int FreeRow(QFileDialog& window) {
    // rowCount() is one past the last row: a grid with rows 0 to 3 answers 4. The 0 for another
    // kind of layout is never used as a position, since the callers test for a grid again.
    auto* grid = qobject_cast<QGridLayout*>(window.layout());
    return grid != nullptr ? grid->rowCount() : 0;
}

}  // namespace

// Answers the path with a separator at its end, or nothing after telling the user why it was
// refused. "/tmp" and "/tmp/" both give "/tmp/", and "C:/" stays as it is.
std::optional<std::string> CheckFolderSelection(std::string path) {
    // Starting at 1 lets a path begin with two separators, as network paths do: "//server/share"
    // passes, "a//b" is refused.
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        if (IsSeparator(path[i]) && IsSeparator(path[i + 1])) {
            ShowMessageBox("Invalid Selection", MessageButtons::Ok, MessageIcon::Error);
            return std::nullopt;
        }
    }
    // The root keeps its separator.
    if (path.size() > 1 && IsSeparator(path.back()) && !(path.size() == 3 && path[1] == ':'))
        path.pop_back();
    if (path.empty() || !IsFolder(path)) {
        ShowMessageBox("Selection does not exist.", MessageButtons::Ok, MessageIcon::Error);
        return std::nullopt;
    }
    // The path is not empty here, so back() is valid. A kept root already ends in a separator and
    // gets no second one.
    if (!IsSeparator(path.back()))
        path += '/';
    return path;
}

// ---- CSelectFolderDialog ----

CSelectFolderDialog::CSelectFolderDialog(IMPORT_SCAN_CONTEXT& context, bool filesShown,
                                         std::string initialFolder, std::uint32_t flags, std::string filter,
                                         QWidget* parent, std::string label)
    : FileDialog(true, std::string(), std::string(), flags, filter, parent),
      m_context(context),
      m_filesShown(filesShown),
      m_filter(std::move(filter)),
      m_label(std::move(label)) {
    if (!initialFolder.empty())
        SetInitialFolder(std::move(initialFolder));
    FileDialog::SetTitle("Select folder");
    SetAnswerParameter("Dir");
}

CSelectFolderDialog::~CSelectFolderDialog() = default;

void CSelectFolderDialog::OnInitDialog(QFileDialog& window) {
    FileDialog::OnInitDialog(window);
    // A folder is chosen, not a file: the file name has no place, and Select takes the folder box.
    window.setFileMode(QFileDialog::Directory);
    ShowFilesOrFolders(window, m_filesShown, !m_filter.empty());
    for (const char* name : {"fileNameEdit", "fileNameLabel"}) {
        if (auto* widget = window.findChild<QWidget*>(QString::fromLatin1(name)))
            widget->hide();
    }
    if (!FilesWithFilter()) {
        for (const char* name : {"fileTypeCombo", "fileTypeLabel"}) {
            if (auto* widget = window.findChild<QWidget*>(QString::fromLatin1(name)))
                widget->hide();
        }
    }
    window.setLabelText(QFileDialog::Accept, QStringLiteral("Select"));
    window.setWindowTitle(DisplayText(Title()));

    // Read once, before anything is added, because the first added widget makes the grid grow. The
    // label, the box and the Options button share this row in columns 0, 1 and 2.
    const int row = FreeRow(window);
    auto* label = new QLabel(DisplayText(m_label), &window);
    auto* box = new QLineEdit(&window);
    box->setObjectName(QStringLiteral("folderBox"));
    label->setBuddy(box);
    // Otherwise the box starts empty and ShowFolder leaves it alone, so that Select takes the
    // folder shown unless the user types one.
    if (!FilesWithFilter())
        box->setText(DisplayText(InitialFolder()));
    if (auto* grid = qobject_cast<QGridLayout*>(window.layout())) {
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
    } else if (window.layout() != nullptr) {
        window.layout()->addWidget(label);
        window.layout()->addWidget(box);
    }
    QPushButton* options = AddOptionsButton(window, m_context, row);
    QWidget::setTabOrder(box, options);

    // The window owns the box, and this pointer only borrows it. Clearing it when the window is
    // destroyed keeps ShowFolder from writing to a deleted widget; this object must still exist at
    // that moment.
    folderBox_ = box;
    QObject::connect(&window, &QObject::destroyed, [this] { folderBox_ = nullptr; });
    QObject::connect(&window, &QFileDialog::currentChanged, &window,
                     [this](const QString&) { ShowFolder(GetFolderPath()); });

    // Select checks the folder box, or takes the folder shown when the box is empty, and the
    // dialog stays open on a refused path.
    if (auto* buttons = window.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
        // Drops the file dialog's own accept handler, which would otherwise close the window by
        // its own rules even for a refused path. It must come before the connect below, since it
        // removes every receiver of the signal.
        QObject::disconnect(buttons, &QDialogButtonBox::accepted, nullptr, nullptr);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &window, [this, &window, box] {
            const std::string text = LibraryText(box->text());
            const std::optional<std::string> folder =
                CheckFolderSelection(text.empty() ? GetFolderPath() : text);
            if (!folder)
                return;
            // Stored before the window closes, so the folder is there as soon as the dialog
            // returns.
            m_folder = *folder;
            // done() is protected in QFileDialog but public in QDialog, hence the cast. The call
            // is virtual and still reaches the file dialog's version.
            static_cast<QDialog&>(window).done(QDialog::Accepted);
        });
    }
}

void CSelectFolderDialog::OnFolderChange(const std::string& folder) {
    FileDialog::OnFolderChange(folder);
    ShowFolder(folder);
}

// Does nothing while there is no box, so a folder change reported before the box is made or after
// the window is gone does no harm.
void CSelectFolderDialog::ShowFolder(const std::string& folder) {
    if (!FilesWithFilter() && folderBox_ != nullptr)
        folderBox_->setText(DisplayText(folder));
}

// ---- CSelectZipFileDialog ----

CSelectZipFileDialog::CSelectZipFileDialog(IMPORT_SCAN_CONTEXT& context, bool filesShown,
                                           std::string initialFolder, std::uint32_t flags, std::string filter,
                                           QWidget* parent, std::string label)
    : FileDialog(true, std::string(), std::string(), flags | FileDialogFlag::FileMustExist, std::move(filter),
                 parent),
      m_context(context),
      m_filesShown(filesShown),
      m_label(std::move(label)) {
    if (!initialFolder.empty())
        SetInitialFolder(std::move(initialFolder));
    FileDialog::SetTitle("Select folder");
    SetAnswerParameter("Zip");
}

CSelectZipFileDialog::~CSelectZipFileDialog() = default;

void CSelectZipFileDialog::OnInitDialog(QFileDialog& window) {
    FileDialog::OnInitDialog(window);
    // This class stores no filter of its own, so the window is asked, after the base class has set
    // it up.
    ShowFilesOrFolders(window, m_filesShown, !window.nameFilters().isEmpty());
    window.setLabelText(QFileDialog::Accept, QStringLiteral("Select"));
    window.setWindowTitle(DisplayText(Title()));
    AddOptionsButton(window, m_context, FreeRow(window));
}

}  // namespace kestrovane
