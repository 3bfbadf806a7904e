#pragma once

// A list box whose horizontal scroll range always fits its widest line, so that a long line can
// be scrolled into view and a short list shows no scroll bar.
//
// A dialog gets one by promoting its QListWidget in the .ui file (class kestrovane::CListBoxEx,
// header support/controls/list_box_ex.h) and fills it through the operations below, which keep
// the extent: it grows when a line is added or inserted, is measured again when a line is deleted
// or a folder listed, and drops to 0 when the list is emptied.

#include <QListWidget>

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrovane {

// Results of the list operations.
inline constexpr int ListBoxError = -1;
inline constexpr int ListBoxErrorSpace = -2;

// Attributes of CListBoxEx::Dir: which entries of a folder are listed.
namespace ListDirAttribute {
inline constexpr std::uint32_t ReadWrite = 0x0000;  // plain files
inline constexpr std::uint32_t ReadOnly = 0x0001;   // files the owner may not write
inline constexpr std::uint32_t Hidden = 0x0002;     // names that begin with '.'
inline constexpr std::uint32_t System = 0x0004;     // none on this system
inline constexpr std::uint32_t Directory = 0x0010;  // folders, as "[name]", and "[..]"
inline constexpr std::uint32_t Archive = 0x0020;    // plain files, also with Exclusive
inline constexpr std::uint32_t Drives = 0x4000;     // none on this system
inline constexpr std::uint32_t Exclusive = 0x8000;  // only what the other bits name
}  // namespace ListDirAttribute

class CListBoxEx : public QListWidget {
    Q_OBJECT

  public:
    explicit CListBoxEx(QWidget* parent = nullptr);

    // Adds a line at the end; its index. The extent is widened first, whether or not the line
    // can then be added.
    int AddString(std::string_view text);
    // Inserts a line before index (-1: at the end); its index, or ListBoxError for an index past
    // the end, and then the extent stays as it was.
    int InsertString(int index, std::string_view text);
    // Deletes a line; the number of lines left, or ListBoxError for an index that names none.
    int DeleteString(int index);
    // Removes every line.
    void ResetContent();
    // Adds the entries of a folder that match wildcard (a pattern, or a folder, a separator and a
    // pattern; "*.*" matches every name, case is ignored) and that attributes select; the index of
    // the last line added, or ListBoxError when the folder cannot be read or nothing was added.
    int Dir(std::uint32_t attributes, std::string_view wildcard);

    // The width of a line in pixels, in the list's font: the text's width plus the font's average
    // character width.
    int GetItemTextExtent(std::string_view text) const;
    // The largest width over the lines that are not empty; 0 for an empty list.
    int GetWidestItemExtent() const;

    // The width that the horizontal scroll bar lets one see.
    int GetHorizontalExtent() const { return horizontalExtent_; }
    void SetHorizontalExtent(int extent);

    // The text of a line; "" for an index that names none.
    std::string GetText(int index) const;

  protected:
    void updateGeometries() override;

  private:
    void WidenTo(std::string_view text);

    int horizontalExtent_ = 0;
};

}  // namespace kestrovane
