/*
 * Runs the aperture wizard on a conversion, either as a modal sheet of pages or, in quiet mode, as
 * a trial of a saved layout. RunApertureWizard first puts the output format and units into the
 * conversion, because the sheet's constructor takes the format from there. A sheet opened on a
 * saved layout reads it when the dialog starts, takes its values into the shared data and then
 * replays them through the pages.
 */
#include "wizard/run_wizard.h"

#include <new>
#include <system_error>

#include "conversion/conversion.h"
#include "conversion/units.h"
#include "platform/display_text.h"
#include "platform/files.h"
#include "platform/gui.h"
#include "platform/message_box.h"
#include "wizard/dialogs/page_controls.h"
#include "wizard/dialogs/sheet_window.h"
#include "wizard/layout_matching.h"

namespace kestrovane {

CTmplSheet::CTmplSheet(Conversion& conversion, bool openSaved, std::string typeName)
    : c(conversion),
      page2(*this),
      page3(*this),
      page3b(*this),
      page4(*this),
      page5(*this),
      page6(*this),
      flow_(std::make_unique<Flow>()) {
    // The page constructors have already run by now, so they cannot count on any value set in this
    // body.
    data.inputPath = c.out.ApertureFileRealPath.empty() ? c.out.ApertureFilePath : c.out.ApertureFileRealPath;
    data.startLine = 1;
    data.lineCount = 0;
    data.sample.widestWidth = 0;
    data.openSaved = openSaved;
    data.typeName = std::move(typeName);
    data.savedTemplate = CWizardTemplate(c.out.CurrentGerberFormat);
    data.fields.cutWidthDefault = DefaultCutWidth(c.out.CurrentGerberFormat);
}

CTmplSheet::~CTmplSheet() = default;

// The order here must agree with the ids in IndexOfTemplate: Page3bId gives 2, and 2 gives page3b.
// Any index outside 0 to 4, -1 included, gives page6.
CWizardPage& CTmplSheet::Page(int index) {
    switch (index) {
        case 0:
            return page2;
        case 1:
            return page3;
        case 2:
            return page3b;
        case 3:
            return page4;
        case 4:
            return page5;
        default:
            return page6;
    }
}

int CTmplSheet::IndexOfTemplate(int templateId) const {
    static constexpr int ids[PageCount] = {Page2Id, Page3Id, Page3bId, Page4Id, Page5Id, Page6Id};
    for (int i = 0; i < PageCount; ++i) {
        if (ids[i] == templateId)
            return i;
    }
    return -1;
}

void CTmplSheet::OnInitDialog() {
    if (!data.openSaved) {
        page6.m_typeName = "UnNamed";
        return;
    }
    ApplyTemplate();
}

void CTmplSheet::ApplyTemplate() {
    const std::string directory = GetWizardDirectory();
    if (directory.empty())
        return;
    // The replay goes on whether or not the folder can be made; reading the type then fails.
    if (!IsFolder(directory)) {
        std::error_code error;
        std::filesystem::create_directories(directory, error);
    }
    page6.m_typeName = data.typeName;
    CWizardTemplate& t = data.savedTemplate;
    t.typeName = data.typeName;
    t.path = WizardTemplatePath(directory, data.typeName);
    // Type names are matched ignoring case, as the file of the type is found.
    std::error_code error;
    // The full path serves as the search pattern; a single file found replaces it with the path
    // the search reports, otherwise the path built above stays.
    const std::vector<FoundFile> found = FindFiles(t.path, error);
    if (found.size() == 1 && !found.front().isFolder)
        t.path = found.front().path;
    if (!t.Read(c, false))
        return;
    data.ApplyTemplateValues(t);
    ReplaySavedPages(t);
}

bool RunApertureWizard(Conversion& c, bool openSaved, const std::string& typeName) {
    GerberFormat& format = c.out.CurrentGerberFormat;
    // These format values matter to the sheet; a quiet run replaces them, as RunWizardTrial starts
    // from a default GerberFormat.
    format.written = 0;
    format.gerberName = "in.pho";
    format.flags = GerberLeadingZerosOmitted | GerberAbsolute | Gerber360Arcs;
    format.integerDigits = 3;
    format.decimalDigits = 6;
    c.units.UnitsIndex = Inches;
    try {
        if (IsQuietMode(c)) {
            const std::string& path =
                c.out.ApertureFileRealPath.empty() ? c.out.ApertureFilePath : c.out.ApertureFileRealPath;
            // openSaved plays no part here, and a true result does not tell that the layout could
            // be read or mapped a row.
            return RunWizardTrial(c, typeName, path);
        }
        CTmplSheet sheet(c, openSaved, typeName);
        const int result = sheet.DoModal();
        sheet.data.mapping.ReleaseRows();
        // Any way of closing the sheet other than cancel counts as success.
        return result != DialogCancel;
    } catch (const std::bad_alloc&) {
        ShowMessageBox("Out of memory", MessageButtons::Ok, MessageIcon::None);
        return false;
    }
}

}  // namespace kestrovane
