// What the shape dialogs do with their values on OK; their checks are the mapping's, and their
// windows are in shape_dialog_windows.cpp.

#include "wizard/dialogs/shape_dialogs.h"

#include <fmt/printf.h>

#include <iterator>

#include "conversion/conversion.h"
#include "support/numbers.h"
#include "support/string_util.h"

namespace kestrovane {

namespace {

// The text begins with '<' and its first '>' is its last character.
bool IsMarkedText(const std::string& text) {
    // The size test comes first because front() is undefined on an empty string. "<ABC>" passes,
    // with its first '>' at 4, the last index; "<A>B>" does not, as its first '>' is at 2 and the
    // last index is 4.
    return text.size() >= 2 && text.front() == '<' && text.find('>') == text.size() - 1;
}

}  // namespace

// ---- Custom ----

CDlgCustom::CDlgCustom(Conversion& c) : ModalDialog("Custom"), c_(c) {}

void CDlgCustom::OnInitDialog() {
    std::string& text = m_values.text;
    if (IsMarkedText(text)) {
        // Drops one character at each end: "<ABC>" has five, so three are taken from index 1. "<>"
        // becomes an empty text, still in text mode.
        text = text.substr(1, text.size() - 2);
        m_mode = 1;
    } else {
        m_mode = 0;
    }
}

bool CDlgCustom::Accept(const std::string& entered, int mode, std::string& problem) {
    // Any mode other than 1 counts as a file name.
    m_mode = mode == 1 ? 1 : 0;
    // Wrapped before the check, so ValidateCustom sees the text in the form in which it is stored.
    m_values.text = m_mode == 1 ? "<" + entered + ">" : entered;
    if (ValidateCustom(m_values, problem))
        return true;
    m_values.text = entered;
    return false;
}

// ---- D Code ----

CDlgDCode::CDlgDCode(Conversion& c) : ModalDialog("D Code"), c_(c) {}

bool CDlgDCode::Accept() {
    if (!ValidateDCodeText(c_, m_code))
        return false;
    // Reached only after the check has passed, so a refused entry never gets the "D" put before
    // it.
    m_code = DCodeResultText(m_code);
    return true;
}

// ---- Dimensions ----

CDlgDimensions::CDlgDimensions(Conversion& c) : ModalDialog("Circle Dimensions"), c_(c) {
    // The window takes its title from the values, so the default must be set here too. Assigning a
    // whole record to m_values, as EditDimensions does, replaces it.
    m_values.title = "Circle Dimensions";
}

// ---- Drill ----

CDlgNCTooling::CDlgNCTooling(Conversion& c) : ModalDialog("Drill"), c_(c) {}

int CDlgNCTooling::InitialSelection() const {
    const int type = AtoI(m_values.holeType.c_str());
    // "2" selects "Tooling"; a number outside 0 to 3, such as "7", falls back to the first entry.
    return type >= 0 && type < static_cast<int>(std::size(HoleTypes)) ? type : 0;
}

bool CDlgNCTooling::Accept(const std::string& holeTypeText, std::string& problem) {
    // The check runs on a copy, so after a refusal m_values still holds the hole type as a number
    // and not as the entry's text.
    ToolValues entered = m_values;
    // A type's name reads as the number 0, which the checks accept.
    entered.holeType = holeTypeText;
    if (!ValidateTool(c_, entered, problem))
        return false;
    int index = 0;
    for (int i = 0; i < static_cast<int>(std::size(HoleTypes)); ++i) {
        if (holeTypeText == HoleTypes[i]) {
            index = i;
            break;
        }
    }
    m_values = entered;
    // The stored type goes back from text to number: "Non-plated" is entry 1 and becomes "1".
    m_values.holeType = fmt::sprintf("%d", index);
    return true;
}

// ---- Polygon ----

CDlgPolygon::CDlgPolygon() : ModalDialog("Polygon ID") {}

// ---- Rounded rectangle ----

CDlgRoundedRectangle::CDlgRoundedRectangle(Conversion& c) : ModalDialog("Rounded Rectangle"), c_(c) {}

// ---- Target ----

CDlgTarget::CDlgTarget(Conversion& c) : ModalDialog("Target"), c_(c) {}

int CDlgTarget::InitialSelection() const {
    // The order matters: kind "1" also begins the entries from "10" on, but entry 1 is met first.
    // Kind "10" passes entry 1 by, because a space follows its 1.
    for (int i = 0; i < static_cast<int>(std::size(TargetKinds)); ++i) {
        if (StartsWithNoCase(m_values.kind.c_str(), TargetKinds[i]))
            return i;
    }
    return -1;
}

bool CDlgTarget::Accept(const std::string& kindText, std::string& problem) {
    // A copy again, so a refused entry leaves the stored kind a number, which InitialSelection can
    // look up.
    TargetValues entered = m_values;
    entered.kind = kindText;
    if (!ValidateTarget(c_, entered, problem))
        return false;
    m_values = entered;
    // Only the leading number of the entry is kept: "6    Crosshair" becomes "6".
    m_values.kind = fmt::sprintf("%d", AtoI(kindText.c_str()));
    return true;
}

// ---- Thermal ----

CDlgThermal::CDlgThermal(Conversion& c) : ModalDialog("Thermal"), c_(c) {}

// ---- The mapping's editor ----

bool ShapeDialogEditor::EditDimensions(DimensionsValues& values) {
    CDlgDimensions dialog(c_);
    // The values must be in place before DoModal, since the window fills its controls from them.
    dialog.m_values = values;
    if (dialog.DoModal() != DialogOk)
        return false;
    // Copied back only after OK, so Cancel leaves the caller's record untouched, even if refused
    // entries were stored in the dialog meanwhile. The other editors follow the same pattern.
    values = dialog.m_values;
    return true;
}

bool ShapeDialogEditor::EditCustom(CustomValues& values) {
    CDlgCustom dialog(c_);
    dialog.m_values = values;
    if (dialog.DoModal() != DialogOk)
        return false;
    // A text string comes back with its marks: "<ABC>" loses them for editing and Accept puts them
    // on again.
    values = dialog.m_values;
    return true;
}

bool ShapeDialogEditor::EditRoundedRectangle(RoundedRectangleValues& values) {
    CDlgRoundedRectangle dialog(c_);
    dialog.m_values = values;
    if (dialog.DoModal() != DialogOk)
        return false;
    values = dialog.m_values;
    return true;
}

bool ShapeDialogEditor::EditTarget(TargetValues& values) {
    CDlgTarget dialog(c_);
    dialog.m_values = values;
    if (dialog.DoModal() != DialogOk)
        return false;
    // The kind comes back as a number, in the form in which it was handed in.
    values = dialog.m_values;
    return true;
}

bool ShapeDialogEditor::EditThermal(ThermalValues& values) {
    CDlgThermal dialog(c_);
    dialog.m_values = values;
    if (dialog.DoModal() != DialogOk)
        return false;
    values = dialog.m_values;
    return true;
}

bool ShapeDialogEditor::EditTool(ToolValues& values) {
    CDlgNCTooling dialog(c_);
    dialog.m_values = values;
    if (dialog.DoModal() != DialogOk)
        return false;
    // The hole type in this record is a number again, not the name picked in the list.
    values = dialog.m_values;
    return true;
}

bool ShapeDialogEditor::EditPolygon(PolygonValues& values) {
    // Needs no conversion, unlike the others, because a polygon's ID is not checked.
    CDlgPolygon dialog;
    dialog.m_values = values;
    if (dialog.DoModal() != DialogOk)
        return false;
    values = dialog.m_values;
    return true;
}

}  // namespace kestrovane
