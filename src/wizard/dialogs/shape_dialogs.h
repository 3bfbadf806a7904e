#pragma once

// The dialogs with which the mapping page of the wizard edits the code or the dimensions of one
// row: one dialog for each kind of shape, and the D-code dialog. Each holds its values as texts
// (only the tool code of the drill dialog is a number), in the value records of the mapping
// (code_mapping.h), whose rules its OK button runs: the first problem shows in a box and the
// dialog stays open. The mapping check runs the same rules without a window.

#include <string>

#include "platform/dialog.h"
#include "wizard/code_mapping.h"

namespace kestrovane {

struct Conversion;

// "Custom": a custom aperture given by a file (a macro file, or any file the host can read) or by
// a text string, which is stored between '<' and '>'.
class CDlgCustom : public ModalDialog {
  public:
    explicit CDlgCustom(Conversion& c);

    // The file name, or the text string with its marks ("<ABC>").
    CustomValues m_values;
    // 0 "File name", 1 "Text string".
    int m_mode = 0;

    // Before the window shows: a marked text loses its marks and the dialog starts in text mode;
    // any other text starts in file mode.
    void OnInitDialog();
    // OK with the text as entered and the mode: in text mode the text is wrapped in its marks,
    // then checked. True (the stored text wrapped) when it passes; otherwise the stored text is the
    // entry as typed and problem says why.
    bool Accept(const std::string& entered, int mode, std::string& problem);

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;

  private:
    Conversion& c_;
};

// "D Code": the code of a row. D10 to D9999 are codes; D4 to D9 only when they are allowed, which
// the user is asked once per conversion.
class CDlgDCode : public ModalDialog {
  public:
    explicit CDlgDCode(Conversion& c);

    // As entered: a number, or "?" for a row without a code. After OK: "D12", or "D?".
    std::string m_code;

    // OK: the checks, then m_code := "D" and the number, or "D?". False leaves m_code as entered.
    bool Accept();

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;

  private:
    Conversion& c_;
};

// "Circle Dimensions" (and the square, rectangle, obround, diamond, octagon and drawn cross): a
// size and a second value, labelled by the caller.
class CDlgDimensions : public ModalDialog {
  public:
    explicit CDlgDimensions(Conversion& c);

    // The title is "Circle Dimensions" unless the caller gives one.
    DimensionsValues m_values;

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;

  private:
    Conversion& c_;
};

// "Drill": a drill tool of a T-code list.
class CDlgNCTooling : public ModalDialog {
  public:
    explicit CDlgNCTooling(Conversion& c);

    // The hole types in the order of their numbers.
    static constexpr const char* HoleTypes[] = {"Plated", "Non-plated", "Tooling", "Via"};

    // The hole type as its number ("0" to "3") on entry and after OK.
    ToolValues m_values;

    // The entry the window starts with: the number of the hole type, 0 when it names none.
    int InitialSelection() const;
    // OK with the hole type as the text of the chosen entry: the checks, then the hole type
    // becomes the number of the entry of that text (0 when none).
    bool Accept(const std::string& holeTypeText, std::string& problem);

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;

  private:
    Conversion& c_;
};

// "Polygon ID": the number of a polygon outline; whatever is entered is taken.
class CDlgPolygon : public ModalDialog {
  public:
    CDlgPolygon();

    PolygonValues m_values;

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;
};

// "Rounded Rectangle": two sizes and the corner radius.
class CDlgRoundedRectangle : public ModalDialog {
  public:
    explicit CDlgRoundedRectangle(Conversion& c);

    RoundedRectangleValues m_values;

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;

  private:
    Conversion& c_;
};

// "Target": a target of one of the host's kinds and its size.
class CDlgTarget : public ModalDialog {
  public:
    explicit CDlgTarget(Conversion& c);

    // The fifteen kinds the list offers; only kinds 0 to 6 are accepted.
    static constexpr const char* TargetKinds[] = {
        "0   RPG cross (negative)",
        "1    RPG cross (positive)",
        "2    RPG butterfly",
        "3    RPG butterfly",
        "4    Butterfly",
        "5    Butterfly",
        "6    Crosshair",
        "7    Square with square hole",
        "8    Diamond with diamond hole",
        "9    Drill symbol",
        "10  Diagonal cross",
        "11  Right arrow",
        "12  Up arrow",
        "13  Left arrow",
        "14  Down arrow",
    };

    // The kind as its number on entry and after OK.
    TargetValues m_values;

    // The entry the window starts with: the first that begins with the kind; -1 when none does.
    int InitialSelection() const;
    // OK with the kind as the text of the chosen entry: the checks (a refused kind is named by
    // that whole text), then the kind becomes its number.
    bool Accept(const std::string& kindText, std::string& problem);

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;

  private:
    Conversion& c_;
};

// "Thermal": outer and inner diameter, cut width, number of cuts and the first cut's angle.
class CDlgThermal : public ModalDialog {
  public:
    explicit CDlgThermal(Conversion& c);

    ThermalValues m_values;

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;

  private:
    Conversion& c_;
};

// Opens the dialog of a row's shape for the mapping: the mapping page hands this to the mapping
// when the user edits a row.
class ShapeDialogEditor : public ShapeDimensionEditor {
  public:
    explicit ShapeDialogEditor(Conversion& c) : c_(c) {}

    bool EditDimensions(DimensionsValues& values) override;
    bool EditCustom(CustomValues& values) override;
    bool EditRoundedRectangle(RoundedRectangleValues& values) override;
    bool EditTarget(TargetValues& values) override;
    bool EditThermal(ThermalValues& values) override;
    bool EditTool(ToolValues& values) override;
    bool EditPolygon(PolygonValues& values) override;

  private:
    Conversion& c_;
};

}  // namespace kestrovane
