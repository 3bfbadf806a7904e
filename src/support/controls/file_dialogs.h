#pragma once

// File dialogs: the file dialog that the others build on, one that remembers and applies the
// folder it showed last, one with a button of its own, a simple browser, and the helpers that run
// them. Like every dialog they are plain objects until DoModal builds the window (a Qt file dialog
// of the library's own, so that it looks the same on every desktop and can hold extra controls).
// Without a display DoModal answers DialogCancel.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog.h"

class QFileDialog;
class QWidget;

namespace kestrovane {

// Flags of a file dialog. The dialog is always resizable and of one style.
namespace FileDialogFlag {
inline constexpr std::uint32_t OverwritePrompt = 0x2;  // saving over a file asks first
inline constexpr std::uint32_t HideReadOnly = 0x4;     // no "open read-only" choice (there is none)
inline constexpr std::uint32_t EnableTemplate = 0x40;  // the dialog has extra controls
inline constexpr std::uint32_t AllowMultiSelect = 0x200;
inline constexpr std::uint32_t PathMustExist = 0x800;
inline constexpr std::uint32_t FileMustExist = 0x1000;
inline constexpr std::uint32_t Explorer = 0x80000;
inline constexpr std::uint32_t EnableSizing = 0x800000;
}  // namespace FileDialogFlag

// Adds a dialog's extra controls to the file dialog's window once it is built.
using FileDialogTemplate = std::function<void(QFileDialog& window)>;

class FileDialog : public ModalDialog {
  public:
    // open: an open dialog, else a save dialog. filter: see file_dialog_filter.h ("" for all files).
    FileDialog(bool open, std::string defaultExtension, std::string fileName, std::uint32_t flags,
               std::string filter, QWidget* parent = nullptr);
    ~FileDialog() override;

    int DoModal() override;

    // The path chosen (the first when several were); "" before OK.
    std::string GetPathName() const;
    // Every path chosen, in order.
    const std::vector<std::string>& GetPathNames() const { return chosen_; }
    // The folder that the dialog shows, or showed last.
    const std::string& GetFolderPath() const { return folder_; }

    using ModalDialog::SetTitle;
    void SetInitialFolder(std::string folder) { initialFolder_ = std::move(folder); }
    const std::string& InitialFolder() const { return initialFolder_; }
    void SetTemplate(FileDialogTemplate extraControls) { template_ = std::move(extraControls); }
    std::uint32_t Flags() const { return flags_; }
    bool IsOpenDialog() const { return open_; }

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;
    // Once the window is built, before it is shown.
    virtual void OnInitDialog(QFileDialog& window);
    // Whenever the dialog shows another folder.
    virtual void OnFolderChange(const std::string& folder);
    // The window while DoModal runs; null otherwise.
    QFileDialog* Window() const { return window_; }

    void AddFlags(std::uint32_t flags) { flags_ |= flags; }

  private:
    bool open_;
    std::string defaultExtension_;
    std::string fileName_;
    std::uint32_t flags_;
    std::string filter_;
    QWidget* parent_;
    std::string initialFolder_;
    FileDialogTemplate template_;
    std::string folder_;
    std::vector<std::string> chosen_;
    QFileDialog* window_ = nullptr;
};

// A file dialog that remembers the folder it showed last and, on OK, hands it to the caller or
// makes it the current directory.
class CCustomFileDialog : public FileDialog {
  public:
    // extraControls may be empty. okText (may be null) replaces the OK button's text; title (may be
    // null) the dialog's. folder (may be null) receives the last folder on OK and gives the start
    // folder. With folder given and changeFolder clear, the current directory stays as it is.
    // newStyle is accepted for callers that pass it: there is one style.
    CCustomFileDialog(FileDialogTemplate extraControls, bool open, QWidget* parent,
                      std::string defaultExtension, const std::string& fileName, std::string filter,
                      std::uint32_t flags, const char* okText, const char* title, std::string* folder,
                      bool newStyle, bool changeFolder);

    int DoModal() override;
    // The folder out-parameter, when given, receives the last folder; then, unless it was given
    // and the change-folder flag is clear, the last folder becomes the current directory.
    virtual void ApplyLastFolder();

    const std::string& StartFolder() const { return startFolder_; }
    const std::string& LastFolder() const { return lastFolder_; }

  protected:
    void OnInitDialog(QFileDialog& window) override;
    void OnFolderChange(const std::string& folder) override;

  private:
    std::optional<std::string> okText_;
    std::string startFolder_;
    std::string lastFolder_;
    std::string* folderOut_;
    bool changeFolder_;
};

// A CCustomFileDialog with one more button, which runs an action.
class CCustomFileWOptionsDialog : public CCustomFileDialog {
  public:
    // buttonName is the button's object name: when the extra controls hold a widget of that name,
    // the button takes its place, else it joins the dialog's buttons. buttonText may be null.
    CCustomFileWOptionsDialog(FileDialogTemplate extraControls, bool open, const char* title,
                              const char* okText, std::string buttonName, const char* buttonText,
                              std::function<void()> action, bool multiSelect, std::string* folder,
                              std::string defaultExtension, const std::string& fileName, std::string filter);

  protected:
    void OnInitDialog(QFileDialog& window) override;

  private:
    std::string buttonName_;
    std::optional<std::string> buttonText_;
    std::function<void()> action_;
};

// A plain file browser titled "Browse Files" unless a title is given; a relative name starts in
// the current directory. largeBuffer is accepted for callers that pass it: any number of names fits.
class CFileBrowse : public FileDialog {
  public:
    CFileBrowse(const char* title, std::string defaultExtension, const std::string& fileName,
                std::string filter, bool largeBuffer, bool open);
};

// Makes the folder that was current when it was made current again when it goes, when restore is
// set.
class CurrentFolderKeeper {
  public:
    explicit CurrentFolderKeeper(bool restore);
    ~CurrentFolderKeeper();
    CurrentFolderKeeper(const CurrentFolderKeeper&) = delete;
    CurrentFolderKeeper& operator=(const CurrentFolderKeeper&) = delete;

    const std::string& Folder() const { return folder_; }

  private:
    std::string folder_;
    bool restore_;
};

// Runs the dialog; with keepCurrentFolder the current directory is the same afterwards, whatever
// the outcome. False unless OK. Then, when perFile is given, it is called for each chosen path in
// turn under a wait cursor; the first false ends the walk with false.
bool RunFileDialog(FileDialog& dialog, const std::function<bool(const std::string& path)>& perFile,
                   bool keepCurrentFolder);

// "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"
std::string TextFilesFilter();
// A CFileBrowse on path with the default extension "txt" and TextFilesFilter; on OK path becomes
// the chosen path and the result is true.
bool BrowseForTextFile(std::string& path, const char* title, bool open);
// BrowseForTextFile on an object's path.
struct TextFileChoice {
    std::string path;
    bool BrowseForTextFileInPlace(const char* title, bool open) {
        return BrowseForTextFile(path, title, open);
    }
};
// The text, or the user's documents folder when it is null.
std::string TextOrDocumentsFolder(const char* text);

}  // namespace kestrovane
