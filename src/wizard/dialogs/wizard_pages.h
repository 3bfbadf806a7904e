#pragma once

// The five steps of the aperture file wizard, as pages of its sheet (run_wizard.h):
//
//     step 1  CPage2   how the fields are delimited, the units, the first data line
//     step 2  CPage3   fields separated by characters        or  CPage3b  fields in fixed columns
//     step 3  CPage4   which field holds what, and what the code means
//     step 4  CPage5   the shape words of the file and the program shapes they stand for
//     step 5  CPage6   the mapping of every line, its corrections, and Finish
//
// A page is a plain object over the sheet's working state (TemplateSheetData): its handlers work
// on that state and, while the sheet's window is open, show it in the page's controls. The sheet
// moves between the pages as a property sheet in wizard mode does: Next asks the page that is left
// (OnWizardNext: stay, the default order, or the page of a template id), then the page is left
// (OnKillActive) and the next one becomes active (OnSetActive), which may refuse, and the sheet
// passes over it. Back goes to the page visited before.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "wizard/dialogs/dlg_errors.h"
#include "wizard/dialogs/shape_dialogs.h"

class QWizardPage;

namespace kestrovane {

class CTmplSheet;
struct Conversion;
struct TemplateSheetData;

// The template ids by which a page names the page to go to.
inline constexpr int Page2Id = 107;
inline constexpr int Page3Id = 155;
inline constexpr int Page3bId = 156;
inline constexpr int Page4Id = 164;
inline constexpr int Page5Id = 166;
inline constexpr int Page6Id = 167;

// What OnWizardNext and OnWizardBack answer besides a template id.
inline constexpr int DefaultPageOrder = 0;
inline constexpr int StayOnPage = -1;

class CWizardPage {
  public:
    CWizardPage(CTmplSheet& sheet, int templateId, std::string caption);
    virtual ~CWizardPage();
    CWizardPage(const CWizardPage&) = delete;
    CWizardPage& operator=(const CWizardPage&) = delete;

    int TemplateId() const { return templateId_; }
    // The window title while the page is shown ("Aperture File Wizard - Step 1 of 5").
    const std::string& Caption() const { return caption_; }

    // Once, before the page first becomes active.
    virtual void OnInitDialog() {}
    // The page becomes active; false refuses it.
    virtual bool OnSetActive() { return true; }
    // The page is left: the controls are read into the state.
    virtual bool OnKillActive() { return true; }
    // DefaultPageOrder, StayOnPage, or the template id of the page to go to.
    virtual int OnWizardNext() { return DefaultPageOrder; }
    virtual int OnWizardBack() { return DefaultPageOrder; }
    // Finish: false keeps the wizard open.
    virtual bool OnWizardFinish() { return true; }

    // Builds the page's controls into `page` and connects them; DestroyWindow forgets them before
    // the sheet's window goes.
    virtual void CreateWindow(QWizardPage& page) = 0;
    virtual void DestroyWindow() = 0;

    bool Initialized() const { return initialized_; }
    void MarkInitialized() { initialized_ = true; }

  protected:
    TemplateSheetData& Data();
    Conversion& Conv();

    CTmplSheet& sheet_;

  private:
    int templateId_;
    std::string caption_;
    bool initialized_ = false;
};

// ---- Step 1 ----

class CPage2 : public CWizardPage {
  public:
    explicit CPage2(CTmplSheet& sheet);
    ~CPage2() override;

    // The lines that the last load found.
    std::int32_t m_lineCount = 0;

    // The selections of the two lists: the start line's row (-1 none) and the units (-1 none).
    int SelectedLine() const { return selectedLine_; }
    int SelectedUnits() const { return selectedUnits_; }
    void SelectLine(int row);
    void SelectUnits(int index);
    // Shows the delimiting mode of the state in the radio buttons.
    void ShowMode();

    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    int OnWizardNext() override;

    void CreateWindow(QWizardPage& page) override;
    void DestroyWindow() override;

  private:
    struct Window;
    void ReadControls();

    int selectedLine_ = -1;
    int selectedUnits_ = -1;
    std::unique_ptr<Window> window_;
};

// ---- Step 2, separated fields ----

class CPage3 : public CWizardPage {
  public:
    explicit CPage3(CTmplSheet& sheet);
    ~CPage3() override;

    // The items of the "Others:" list, which outlive a Back (the array of the state does not).
    const std::vector<std::string>& OtherList() const { return otherList_; }

    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;

    // A click on one of the four boxes: the character joins the separator set or leaves it.
    void OnSeparatorCheck(char separator, bool checked);
    // "+": a new other separator; "-": the chosen ones removed.
    void OnAddSeparator();
    void OnRemoveSeparator();
    void AddOtherSeparator(const std::string& text);
    void RemoveOtherSeparators(const std::vector<std::string>& chosen);
    // Splits the sample lines into the preview with the rules as they stand.
    void RefreshSplitPreview();

    void CreateWindow(QWizardPage& page) override;
    void DestroyWindow() override;

  private:
    struct Window;
    void ReadControls();
    void ShowControls();

    std::vector<std::string> otherList_;
    std::unique_ptr<Window> window_;
};

// "Add": one character.
class CDlgAdd : public ModalDialog {
  public:
    explicit CDlgAdd(std::string title);
    std::string m_text;

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;
};

// "Remove": the items offered, and those chosen (in list order).
class CDlgRemove : public ModalDialog {
  public:
    CDlgRemove(std::string title, const std::vector<std::string>* items);
    std::vector<std::string> m_chosen;

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;

  private:
    const std::vector<std::string>* items_;
};

// ---- Step 2, fixed columns ----

class CPage3b : public CWizardPage {
  public:
    explicit CPage3b(CTmplSheet& sheet);
    ~CPage3b() override;

    // The column that a click at x (in the view, pixels) means: whole characters, one more when
    // the click is past the middle of a character, plus the horizontal scroll position.
    int ColumnAt(int x) const;
    // Where the character at the n-th visible column starts in the view (pixels), and where a
    // break before it is drawn. The text, the break lines and ColumnAt all place characters so.
    int ColumnX(int n) const;
    // A click inserts a break there (once); a double click removes it.
    void InsertBreak(int column);
    void RemoveBreak(int column);
    // Ascending, no duplicates.
    const std::vector<std::uint32_t>& Breaks() const;

    // The view: character width in pixels (the real advance of the view's font of fixed pitch,
    // which need not be a whole number), visible columns and rows, scroll positions.
    double m_charWidth = 8;
    int m_visibleColumns = 0;
    int m_visibleRows = 0;
    int m_horizontalPosition = 0;
    int m_verticalPosition = 0;
    // The text that the view shows for the scroll positions, a row for each visible line.
    std::vector<std::string> VisibleRows() const;

    bool OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;

    void CreateWindow(QWizardPage& page) override;
    void DestroyWindow() override;

  private:
    struct Window;
    void LayOutView();

    std::unique_ptr<Window> window_;
};

// ---- Step 3 ----

class CPage4 : public CWizardPage {
  public:
    explicit CPage4(CTmplSheet& sheet);
    ~CPage4() override;

    // The number passes when it is not greater than the field count; otherwise the control gets
    // the focus and the problem is shown.
    bool CheckFieldNumber(int number, const char* controlName);
    void OnThermalFields();

    bool OnSetActive() override;
    bool OnKillActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;

    void CreateWindow(QWizardPage& page) override;
    void DestroyWindow() override;

  private:
    struct Window;
    void ReadControls();
    void ShowControls();
    void EnableByMeaning();

    std::unique_ptr<Window> window_;
};

// "Thermal Fields": the thermal's field numbers and the defaults for what the file leaves out.
class CDlgThermalInformation : public ModalDialog {
  public:
    explicit CDlgThermalInformation(Conversion& c);

    std::int32_t m_fieldCount = 0;
    std::int32_t m_outerField = 0;
    std::int32_t m_innerField = 0;
    std::int32_t m_cutsField = 0;
    std::int32_t m_cutWidthField = 0;
    std::int32_t m_angleField = 0;
    std::int32_t m_innerDefault = 0;
    std::int32_t m_cutsDefault = 4;
    std::int32_t m_angleDefault = 0;
    // In the units of the aperture file.
    double m_cutWidthDefault = 0.015;

    // The two rules of the inner default: "Outer Diameter - 2 * Cut Width", and "Outer Diameter - "
    // with 0.01 inch (or cm) in the file's units.
    std::vector<std::string> InnerDefaultItems() const;

  protected:
    std::unique_ptr<QDialog> CreateWindow(QWidget* owner) override;

  private:
    Conversion& c_;
};

// ---- Step 4 ----

class CPage5 : public CWizardPage {
  public:
    explicit CPage5(CTmplSheet& sheet);
    ~CPage5() override;

    // Rows page x 10 to page x 10 + 9.
    void ShowShapeRows(int page);
    int ShownPage() const { return shownPage_; }
    // The shown row's combo box chose a program shape.
    void OnShapeChosen(int row, const std::string& name);

    bool OnSetActive() override;
    int OnWizardBack() override;

    void CreateWindow(QWizardPage& page) override;
    void DestroyWindow() override;

  private:
    struct Window;

    int shownPage_ = 0;
    std::unique_ptr<Window> window_;
};

// ---- Step 5 ----

class CPage6 : public CWizardPage {
  public:
    explicit CPage6(CTmplSheet& sheet);
    ~CPage6() override;

    // The type the layout is saved as ("UnNamed" for a new one).
    std::string m_typeName;

    // The selected row of the grid; -1 when none.
    int SelectedRow() const { return selectedRow_; }
    void SelectRow(int row);
    // Column 1 of the selected row; "" when none is selected.
    std::string GetSelectedShapeLetter() const;
    // The selected row gets the letter and its dimensions dialog opens; Cancel puts the old
    // letter back.
    void SetRowShape(char letter);
    // Double click, "Dimensions...", key I.
    void EditSelectedRow();
    // "D Code (A)", key A.
    void EditSelectedCode();
    // "Check for Errors": true when errors were found (the errors window then shows them).
    bool OnCheckErrors();
    void OnSaveType();
    CDlgErrors& ErrorsWindow() { return errors_; }

    bool OnSetActive() override;
    bool OnKillActive() override;
    int OnWizardBack() override;
    bool OnWizardFinish() override;

    void CreateWindow(QWizardPage& page) override;
    void DestroyWindow() override;

  private:
    struct Window;
    void ShowRows();
    void ShowRow(int row);
    bool WriteEnvironmentFile();

    int selectedRow_ = -1;
    CDlgErrors errors_;
    ShapeDialogEditor editor_;
    std::unique_ptr<Window> window_;
};

}  // namespace kestrovane
