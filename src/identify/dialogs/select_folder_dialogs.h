#pragma once

// The pickers of an import that names neither a folder nor an archive: the library's file dialog
// turned into a folder chooser with an editable folder box, and kept a file chooser for archives.
// Both call their OK button "Select" and have an "&Options" button under Cancel that opens the
// import settings.
//
//     +- Select Folder to Import -------------------------+
//     | Look in: [/boards/job 12          ]               |
//     | +-----------------------------------+  [Select ]  |
//     | | gerber/                           |  [Cancel ]  |
//     | | drill/                            |  [Options]  |
//     | +-----------------------------------+             |
//     | Current Folder: [/boards/job 12                 ] |
//     +---------------------------------------------------+

#include <cstdint>
#include <optional>
#include <string>

#include "support/controls/file_dialogs.h"

class QLineEdit;

namespace kestrovane {

struct IMPORT_SCAN_CONTEXT;

// What the Select button of the folder picker checks, in this order: two separators in a row
// anywhere but at the very start (a network path) are refused with "Invalid Selection"; a final
// separator is dropped; a path that does not exist is refused with "Selection does not exist.".
// An accepted path comes back with one final '/'; a refused one as nullopt, after the message.
std::optional<std::string> CheckFolderSelection(std::string path);

class CSelectFolderDialog : public FileDialog {
  public:
    // filesShown: files are listed besides the folders (all of them, or those of the filter).
    // initialFolder may be empty. label names the folder box. context is the import whose
    // settings the Options button opens.
    CSelectFolderDialog(IMPORT_SCAN_CONTEXT& context, bool filesShown, std::string initialFolder,
                        std::uint32_t flags, std::string filter, QWidget* parent, std::string label);
    ~CSelectFolderDialog() override;

    // The window title ("Select folder" until set).
    using FileDialog::SetTitle;
    // The folder chosen by Select, ending in '/'; empty before.
    const std::string& GetFolder() const { return m_folder; }

  protected:
    void OnInitDialog(QFileDialog& window) override;
    void OnFolderChange(const std::string& folder) override;

    // Files listed with a filter: the folder box then starts empty and is not kept up to date.
    bool FilesWithFilter() const { return m_filesShown && !m_filter.empty(); }

    IMPORT_SCAN_CONTEXT& m_context;
    bool m_filesShown;
    std::string m_filter;
    std::string m_folder;
    std::string m_label;

  private:
    // The folder box shows the folder, unless files are listed with a filter.
    void ShowFolder(const std::string& folder);

    QLineEdit* folderBox_ = nullptr;  // the window's, while it is open
};

class CSelectZipFileDialog : public FileDialog {
  public:
    // The same arguments as the folder picker; the chosen archive is GetPathName(). The label is
    // kept but not shown: the file dialog has its own.
    CSelectZipFileDialog(IMPORT_SCAN_CONTEXT& context, bool filesShown, std::string initialFolder,
                         std::uint32_t flags, std::string filter, QWidget* parent, std::string label);
    ~CSelectZipFileDialog() override;

    using FileDialog::SetTitle;

  protected:
    void OnInitDialog(QFileDialog& window) override;

  private:
    IMPORT_SCAN_CONTEXT& m_context;
    bool m_filesShown;
    std::string m_label;
};

}  // namespace kestrovane
