#include "platform/gui.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

namespace {

// The drivers of a test run; null in production. Like the QApplication, this belongs to the
// process's window system, not to any conversion.
ScopedModalDrivers*& ActiveDrivers() {
    static ScopedModalDrivers* active = nullptr;
    return active;
}

// The value of an environment variable; empty when it is unset.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

bool IsSet(const char* name) {
    return !Environment(name).empty();
}

// Platforms that draw into memory only: nobody sees their windows.
bool IsHeadlessPlatform(std::string_view name) {
    return name == "offscreen" || name == "minimal" || name == "minimalegl";
}

// The first platform that QT_QPA_PLATFORM names, as "xcb" in "xcb:option;offscreen".
std::string FirstPlatform(std::string_view list) {
    const std::size_t end = list.find_first_of(";:");
    return std::string(list.substr(0, end));
}

// The platforms to try, in order. Qt aborts when the one platform it is given cannot connect (a
// DISPLAY that nobody answers), so offscreen always ends the list: the library then sees that it
// runs without a display instead of taking the host down.
std::string PlatformList() {
    std::string list(Environment("QT_QPA_PLATFORM"));
    if (list.empty())
        list = IsSet("WAYLAND_DISPLAY") ? "wayland;xcb" : "xcb";
    if (list.find("offscreen") == std::string::npos)
        list += ";offscreen";
    return list;
}

QApplication& MakeApplication() {
    static std::string platforms = PlatformList();
    static char program[] = "kestrovane";
    static char platformOption[] = "-platform";
    static std::vector<char> platformValue(platforms.c_str(), platforms.c_str() + platforms.size() + 1);
    static char* argv[] = {program, platformOption, platformValue.data(), nullptr};
    static int argc = 3;
    // QApplication switches the process to the user's locale. The host did not ask for that, and
    // whatever reads numbers through the C library would read "0.5" as 0 in many locales, so the
    // host's locale is put back.
    const std::string hostLocale = std::setlocale(LC_ALL, nullptr);
    // The application lives as long as the process and is never destroyed: Qt's own globals (the
    // list of input devices and the like) go at exit in an order that an application destroyed at
    // exit would run into.
    static QApplication& application = *new QApplication(argc, argv);
    std::setlocale(LC_ALL, hostLocale.c_str());
    return application;
}

// Sets the window's minimum height to what its layout needs at the window's width, each time the
// window is shown, resized or laid out anew.
class WrappedTextKeeper : public QObject {
  public:
    static constexpr const char* Name = "wrappedTextKeeper";

    explicit WrappedTextKeeper(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(QString::fromLatin1(Name));
        window.installEventFilter(this);
        Fit();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_) {
            switch (event->type()) {
                case QEvent::Show:
                case QEvent::Resize:
                case QEvent::LayoutRequest:
                    Fit();
                    break;
                default:
                    break;
            }
        }
        return false;
    }

  private:
    void Fit() {
        QLayout* layout = window_.layout();
        if (layout == nullptr || !layout->hasHeightForWidth() ||
            layout->sizeConstraint() != QLayout::SetDefaultConstraint)
            return;
        const int needed = layout->totalMinimumHeightForWidth(window_.width());
        if (needed > 0 && needed != window_.minimumHeight())
            window_.setMinimumHeight(needed);
    }

    QWidget& window_;
};

}  // namespace

void KeepWrappedTextWhole(QWidget& window) {
    if (window.findChild<QObject*>(QString::fromLatin1(WrappedTextKeeper::Name),
                                   Qt::FindDirectChildrenOnly) == nullptr)
        new WrappedTextKeeper(window);
}

bool DisplayAvailable() {
    const bool testing = ActiveDrivers() != nullptr;
    if (QCoreApplication::instance() == nullptr) {
        if (!testing) {
            if (IsHeadlessPlatform(FirstPlatform(Environment("QT_QPA_PLATFORM"))))
                return false;
            if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY"))
                return false;
        }
        MakeApplication();
    }
    // A host that runs a QCoreApplication or a QGuiApplication has no widgets to offer.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    if (testing)
        return true;
    return !IsHeadlessPlatform(QGuiApplication::platformName().toStdString());
}

void ProcessPendingEvents() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents();
}

QWidget* ActiveOwnerWindow() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == nullptr)
        owner = QApplication::activeWindow();
    if (owner != nullptr && owner->isMinimized())
        return nullptr;
    return owner;
}

int RunModalWindow(QDialog& window) {
    window.setWindowModality(Qt::ApplicationModal);
    KeepWrappedTextWhole(window);
    if (ScopedModalDrivers* drivers = ActiveDrivers()) {
        ++drivers->shown_;
        // Runs once exec has shown the window and its event loop is going.
        QTimer::singleShot(0, &window, [drivers, &window] {
            if (drivers->drivers_.empty()) {
                PrintNotice("no test driver left for the window \"" + window.windowTitle().toStdString() +
                            "\": rejected");
                window.reject();
                return;
            }
            ScopedModalDrivers::Driver driver = std::move(drivers->drivers_.front());
            drivers->drivers_.pop_front();
            driver(window);
            // A driver that leaves its window open would leave the test waiting for ever.
            if (window.isVisible()) {
                PrintNotice("the test driver left the window \"" + window.windowTitle().toStdString() +
                            "\" open: rejected");
                window.reject();
            }
        });
    }
    // The window that was active when this one opened gets the keyboard back when it closes. A
    // window manager would hand it back to the owner, but not every desktop has one that does (a
    // bare X server has none), and without it the owner's keys and mnemonics go nowhere until the
    // user clicks into it.
    const QPointer<QWidget> before = QApplication::activeWindow();
    const int result = window.exec();
    if (before != nullptr && before != &window && before->isVisible() &&
        QApplication::activeWindow() != before)
        before->activateWindow();
    return result;
}

void PrintNotice(std::string_view text) {
    std::string line = "Kestrovane: ";
    line += text;
    line += '\n';
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

ScopedModalDrivers::ScopedModalDrivers(std::deque<Driver> drivers)
    : drivers_(std::move(drivers)), previous_(ActiveDrivers()) {
    ActiveDrivers() = this;
}

ScopedModalDrivers::~ScopedModalDrivers() {
    ActiveDrivers() = previous_;
}

}  // namespace kestrovane
