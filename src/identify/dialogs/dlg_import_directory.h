#pragma once

// "Scan Results": the files of a scanned folder or archive in three lists, for the user to check
// before they are imported.
//
//     +- Import ---------------------------------------------------------------------------+
//     | File Name  File Type   ~ Board Size     Units   Left  Right  Omit Zeros  Coord.  Arcs|
//     | top.lst    APERTURE                                                                 |
//     | top.gbr    GERBER      2.50 X 3.10 in   English 2     4      Leading     Absolute Quad|
//     | drill.drl  NC-Excellon 2.50 X 3.10 in   English 2     4      Trailing    Absolute     |
//     +-------------------------------------------------------------------------------------+
//     [Edit Format] [View]  [Move Up] [Move Down]    red / blue / green legends
//     [R] [C]  [A] [F]      Do Not Import (name, type)     Other Files Found In Directory
//                                                  [ReScan]  [OK]  [Cancel]
//
// The Import list is the import order: the scan context's results always hold exactly its rows,
// in its order, and they are what the import hands to the host. The dialog is a plain object: its
// lists, selections and buttons work without a window, and DoModal shows them.

#include <kestrovane/records.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "identify/import_settings.h"
#include "platform/dialog.h"

struct IMPORT_DIR_INFO;

namespace kestrovane {

struct Conversion;

// What the dialog ends with when the user asks for a ReScan.
inline constexpr int ImportDialogReScan = 10;

// The size text of a row whose file could not be measured again.
inline constexpr const char* UnmeasuredSizeText = "???????????";

// A text colour, red, green, blue.
struct RowColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const RowColour&, const RowColour&) = default;
};

inline constexpr RowColour RedText{255, 0, 0};    // no data, or a size outside the limits
inline constexpr RowColour GreenText{0, 155, 0};  // the format was taken from another file
inline constexpr RowColour BlueText{0, 0, 255};   // the file states its format
inline constexpr RowColour BlackText{0, 0, 0};    // a guessed format that gives a plausible board

// The colour of an Import row, by how sure its format is.
RowColour ImportRowColour(const CFileInfo& record);

// The nine columns of an Import row: name, short type name, and, when the record has a board-size
// text, the size and the number format ("English" 2 4 "Leading" "Absolute" "360").
std::array<std::string, 9> ImportRowTexts(const CFileInfo& record);
// Columns 2 to 8 of a row that has a board-size text: the size, then, when the type carries a
// number format, the format's five columns.
void FillFormatColumns(const CFileInfo& record, std::array<std::string, 9>& texts);

// Column widths from the client widths of the three lists: the Import list in 27ths (after 10
// pixels of margin) as 5, 3, 6, 3, 1, 1, 3, 3, 3; the Do Not Import list in fifths as 3 and 2; the
// Other list's one column its whole width.
struct ImportColumnWidths {
    std::array<int, 9> import{};
    std::array<int, 2> doNotImport{};
    int other = 0;
};
ImportColumnWidths ComputeColumnWidths(int importWidth, int doNotImportWidth, int otherWidth);

// The widths that a list's columns get: each its share, but never less than it needs (its heading
// and its widest text). When that is more than the list's width, the columns that have more than
// they need give it up, each in proportion to what it has over; a list too narrow for what every
// column needs scrolls.
std::vector<int> FitColumnWidths(const std::vector<int>& shares, const std::vector<int>& needed,
                                 int available);

class CDlgImportDirectory : public ModalDialog {
  public:
    // The buttons whose state the selections decide.
    enum Control : int {
        EditFormat,      // "&Edit Format"
        ViewImport,      // "Vie&w"
        MoveUp,          // "Move &Up"
        MoveDown,        // "Move &Down"
        RemoveSelected,  // "&R": selected Import rows to Do Not Import
        RemoveAll,       // "&C": all of them
        AddSelected,     // "&A": selected Do Not Import rows to Import
        AddAll,          // "&F": all of them
        ViewOther,       // "&View"
        ControlCount,
    };

    // context holds the scanned records and receives the ordered ones; record (may be null) is the
    // host's, whose status callback receives the status text of the control under the mouse.
    // c is the conversion that measures a file again after its format was edited.
    CDlgImportDirectory(Conversion& c, IMPORT_SCAN_CONTEXT* context, std::string title,
                        IMPORT_DIR_INFO* record);
    ~CDlgImportDirectory() override;

    // Sorts the context's results into import order, the rest into Do Not Import and Other, and
    // gives drill files that state no format the format of a related one. With fill the lists'
    // rows are built too; without it (the dialog not shown) only the order is made.
    void ClassifyAndFill(bool fill);

    // Set when the lists are those of an earlier showing (a ReScan whose settings were
    // cancelled): the window shows them as they are, in the user's order.
    bool m_listsKept = false;

    // ---- The lists ----

    IMPORT_SCAN_CONTEXT* m_context;
    // The Do Not Import and the Other records, in list order.
    std::vector<CFileInfo> m_doNotImport;
    std::vector<CFileInfo> m_other;
    IMPORT_DIR_INFO* m_record;
    std::string m_title;

    // The Import rows are the context's results.
    std::size_t ImportCount() const;
    const CFileInfo& ImportRecord(std::size_t row) const;

    // The selected rows of each list, ascending. Setting a selection runs its item-changed rule.
    const std::vector<std::size_t>& ImportSelection() const { return importSelected_; }
    const std::vector<std::size_t>& DoNotImportSelection() const { return doNotImportSelected_; }
    const std::vector<std::size_t>& OtherSelection() const { return otherSelected_; }
    void SelectImportRows(std::vector<std::size_t> rows);
    void SelectDoNotImportRows(std::vector<std::size_t> rows);
    void SelectOtherRows(std::vector<std::size_t> rows);

    bool IsEnabled(Control control) const { return enabled_[control]; }

    // ---- The handlers ----

    // The buttons that the selections allow.
    void OnImportItemChanged();
    void OnDoNotImportItemChanged();
    void OnOtherItemChanged();
    // Each selected Import row one place up or down; the selection moves with the rows.
    void OnMoveUp();
    void OnMoveDown();
    void MoveSelectedRows(bool up);
    // &R, &C, &A, &F.
    void OnRemoveSelected();
    void OnRemoveAll();
    void OnAddSelected();
    void OnAddAll();
    // The format dialog on the first selected row; on OK its format goes to every selected row
    // that has a number format, and those files are measured again.
    void OnEditFormat();
    // Opens the selected files with the desktop's program for them.
    void OnViewImport();
    void OnViewOther();
    // Ends the dialog with ImportDialogReScan.
    void OnReScan();
    // The status text of a control's help text, passed to the host's status callback. Answers it.
    std::string OnToolTipText(const std::string& helpText);

    // What runs the format dialog: DoModal of a CDlgGuessFileEditFormat on the record, with the
    // type text and the expected board of the settings store. Replaceable for a test.
    std::function<int(IMPORT_GUESSFILE& guess, const std::string& typeText)> RunEditFormatDialog;
    // What opens a file to view; replaceable for a test.
    std::function<void(const std::string& fileName)> OpenFileToView;

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;

  private:
    struct Window;
    void ConnectHandlers(Window& w);

    void Enable(Control control, bool enable);
    // The selections cleared, the buttons set from them and, with fill, the window's rows built.
    void FillLists(bool fill);
    // The window's lists shown again from the records and selections.
    void RefreshWindow();
    // The window's selections and buttons set from the dialog's, the rows left as they are.
    void RefreshSelections();

    Conversion& c_;
    std::array<bool, ControlCount> enabled_{};
    std::vector<std::size_t> importSelected_;
    std::vector<std::size_t> doNotImportSelected_;
    std::vector<std::size_t> otherSelected_;
    bool filled_ = false;
    Window* window_ = nullptr;
};

}  // namespace kestrovane
