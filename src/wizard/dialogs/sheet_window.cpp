// The sheet's window: Qt's wizard over the sheet's pages.

#include <QWizard>
#include <QWizardPage>

#include "platform/display_text.h"
#include "platform/gui.h"
#include "wizard/dialogs/page_controls.h"
#include "wizard/dialogs/sheet_window.h"

namespace kestrovane {

namespace {
constexpr const char* SheetTitle = "Aperture File Wizard";
}  // namespace

// The sheet's window: a wizard whose page changes run the pages' rules. Qt's wizard keeps the
// history for Back and shows Next or Finish; the flow decides where Next goes and which page
// handlers run.
class SheetWindow : public QWizard {
  public:
    SheetWindow(CTmplSheet& sheet, QWidget* owner) : QWizard(owner), sheet_(sheet) {
        setWindowTitle(QString::fromLatin1(SheetTitle));
        setWizardStyle(QWizard::ClassicStyle);
        setOption(QWizard::NoBackButtonOnStartPage, false);
        setOption(QWizard::HaveHelpButton, false);
        setSizeGripEnabled(true);
        for (int i = 0; i < CTmplSheet::PageCount; ++i) {
            auto* page = new QWizardPage(this);
            sheet.Page(i).CreateWindow(*page);
            setPage(i, page);
        }
        QObject::connect(this, &QWizard::currentIdChanged, this, [this](int id) { OnPageChanged(id); });
    }

    ~SheetWindow() override {
        for (int i = 0; i < CTmplSheet::PageCount; ++i)
            sheet_.Page(i).DestroyWindow();
    }

    SheetWindow(const SheetWindow&) = delete;
    SheetWindow& operator=(const SheetWindow&) = delete;

    // Moves forward to the page of `index` as the replay of a saved type does: the page that is
    // left is left, the new one activated, no Next handler asked.
    void ReplayTo(int index, bool leftAlready) {
        if (index == current_)
            return;
        replaying_ = true;
        pendingNext_ = index;
        pendingFrom_ = current_;
        killDone_ = leftAlready;
        next();
        replaying_ = false;
    }

    int Current() const { return current_; }

    // Ends the sheet as cancelled, also from within a page's activation.
    void Cancel() { reject(); }

    int nextId() const override {
        const int id = currentId();
        // Asked while the move is made; the buttons of the new page then ask for its own next.
        if (pendingNext_ >= 0 && id == pendingFrom_)
            return pendingNext_;
        return id >= 0 && id + 1 < CTmplSheet::PageCount ? id + 1 : -1;
    }

    bool validateCurrentPage() override {
        if (replaying_ || skipping_ || finishing_)
            return true;
        const int index = currentId();
        if (index < 0)
            return false;
        CWizardPage& page = sheet_.Page(index);
        const int answer = page.OnWizardNext();
        if (answer == StayOnPage)
            return false;
        int target = index + 1;
        if (answer != DefaultPageOrder) {
            target = sheet_.IndexOfTemplate(answer);
            if (target < 0)
                return false;
        }
        if (!page.OnKillActive())
            return false;
        pendingNext_ = target;
        pendingFrom_ = index;
        killDone_ = true;
        return true;
    }

    void done(int result) override {
        if (result == QDialog::Accepted && !finishing_) {
            const int index = currentId();
            if (index < 0 || !sheet_.Page(index).OnWizardFinish())
                return;
            finishing_ = true;
        }
        if (result != QDialog::Accepted)
            ending_ = true;
        QWizard::done(result);
    }

    // The pages keep their own state: nothing is reset when the user goes back.
    void initializePage(int) override {}
    void cleanupPage(int) override {}

  private:
    void Activate(int index, bool forward) {
        CWizardPage& page = sheet_.Page(index);
        setWindowTitle(DisplayText(page.Caption()));
        if (!page.Initialized()) {
            page.MarkInitialized();
            page.OnInitDialog();
        }
        if (page.OnSetActive())
            return;
        // The page refuses: the sheet passes over it in the same direction.
        skipping_ = true;
        killDone_ = true;
        if (forward) {
            pendingNext_ = index + 1 < CTmplSheet::PageCount ? index + 1 : -1;
            pendingFrom_ = index;
            if (pendingNext_ >= 0)
                next();
        } else {
            back();
        }
        skipping_ = false;
    }

    void OnPageChanged(int id) {
        if (id < 0 || ending_) {
            current_ = -1;
            return;
        }
        const int previous = current_;
        const bool forward = pendingNext_ == id || previous < 0;
        pendingNext_ = -1;
        current_ = id;
        if (previous >= 0) {
            CWizardPage& left = sheet_.Page(previous);
            if (forward) {
                if (!killDone_)
                    left.OnKillActive();
            } else if (!skipping_) {
                left.OnWizardBack();
                left.OnKillActive();
            }
        }
        killDone_ = false;
        Activate(id, forward);
    }

    CTmplSheet& sheet_;
    int current_ = -1;
    // The page that the next move forward goes to, from the page pendingFrom_; -1: the default
    // order.
    int pendingNext_ = -1;
    int pendingFrom_ = -1;
    // The page that is left has been left already (its Next handler did it, or it refused).
    bool killDone_ = false;
    bool replaying_ = false;
    bool skipping_ = false;
    bool finishing_ = false;
    bool ending_ = false;
};

int CTmplSheet::CurrentIndex() const {
    return flow_->window != nullptr ? flow_->window->Current() : -1;
}

QWidget* CTmplSheet::Window() const {
    return flow_->window;
}

void CTmplSheet::EndCancelled() {
    if (flow_->window != nullptr)
        flow_->window->Cancel();
}

int CTmplSheet::DoModal() {
    if (!DisplayAvailable()) {
        PrintDialogCancelled(SheetTitle, {});
        return DialogCancel;
    }
    SheetWindow window(*this, ActiveOwnerWindow());
    flow_->window = &window;
    struct Forget {
        Flow& flow;
        ~Forget() { flow.window = nullptr; }
    } forget{*flow_};
    {
        const PageWaitCursor wait;
        // The first page becomes active as the window opens; then the sheet's own start.
        window.restart();
        OnInitDialog();
    }
    if (window.result() == QDialog::Rejected && window.Current() < 0)
        return DialogCancel;
    const int result = RunModalWindow(window);
    return result == QDialog::Accepted ? DialogOk : DialogCancel;
}

void CTmplSheet::ReplaySavedPages(const CWizardTemplate& t) {
    SheetWindow* window = flow_->window;
    if (window == nullptr)
        return;
    // Step 1 again, showing the saved start line, units and delimiting.
    page2.OnSetActive();
    page2.ShowMode();
    if (t.columns == 1) {
        // The separator page is passed on the way to the columns page.
        page2.OnKillActive();
        if (!page3.Initialized()) {
            page3.MarkInitialized();
            page3.OnInitDialog();
        }
        page3.OnSetActive();
        page3.OnKillActive();
        window->ReplayTo(2, true);
    } else {
        window->ReplayTo(1, false);
    }
    window->ReplayTo(3, false);
    window->ReplayTo(4, false);
    window->ReplayTo(5, false);
}

}  // namespace kestrovane
