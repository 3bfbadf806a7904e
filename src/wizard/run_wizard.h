#pragma once

// The aperture file wizard: it teaches the library a layout of aperture list that no built-in
// reader knows, converts the file with it and keeps the layout as a named type (a ".wzd" file).
//
// RunApertureWizard is its one entry. Interactively it shows the sheet "Aperture File Wizard" with
// its five steps, new or filled in from a saved type; with the quiet bit of the conversion set it
// runs a saved type over the aperture file without any window (the trial of format guessing) and
// leaves the number of rows it mapped in RecognizedApertureCount.

#include <memory>
#include <string>

#include "wizard/dialogs/wizard_pages.h"
#include "wizard/wizard_template.h"

class QWidget;

namespace kestrovane {

struct Conversion;

class CTmplSheet {
  public:
    // A sheet over the current aperture file (ApertureFilePath) of the conversion; openSaved: the
    // type typeName is replayed into the pages when the sheet opens.
    CTmplSheet(Conversion& c, bool openSaved, std::string typeName);
    ~CTmplSheet();
    CTmplSheet(const CTmplSheet&) = delete;
    CTmplSheet& operator=(const CTmplSheet&) = delete;

    Conversion& c;
    // What the pages have chosen, over the file's lines.
    TemplateSheetData data;

    CPage2 page2;
    CPage3 page3;
    CPage3b page3b;
    CPage4 page4;
    CPage5 page5;
    CPage6 page6;

    static constexpr int PageCount = 6;
    // By index 0 to 5, in the order of the steps (CPage3 and CPage3b both at step 2).
    CWizardPage& Page(int index);
    // The index of the page with that template id; -1 when none has it.
    int IndexOfTemplate(int templateId) const;
    // The index of the page being shown; -1 while no window is open.
    int CurrentIndex() const;

    // Shows the sheet modally: DialogOk when it ended with Finish, DialogCancel otherwise (and
    // without a display).
    int DoModal();
    // Opening the window: a new layout is named "UnNamed"; a saved type is replayed.
    void OnInitDialog();
    // The replay of the saved type through the pages, as if the user had gone through them up to
    // step 5. Does nothing when no wizard directory is set or the type's file cannot be read.
    void ApplyTemplate();
    // Ends the sheet as cancelled.
    void EndCancelled();

    // The sheet's window while it is open; null otherwise.
    QWidget* Window() const;

  private:
    // The pages of the open window replayed forward with the saved type's values, up to step 5.
    void ReplaySavedPages(const CWizardTemplate& t);

    struct Flow;
    std::unique_ptr<Flow> flow_;
};

// The one entry of the wizard (see above). Interactively true for every ending but Cancel; in the
// quiet trial true unless memory ran out.
bool RunApertureWizard(Conversion& c, bool openSaved, const std::string& typeName);

}  // namespace kestrovane
