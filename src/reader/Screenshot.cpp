#include "reader/Screenshot.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWindow>
#include <iostream>

#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "text/ExitStatus.h"
#include "text/LinkAddress.h"

namespace vg {

namespace {
constexpr int kStartupTimeoutMs = 20000;

// A link alone goes to the navigator as text; a second record has to be joined to the parsed one,
// since Navigate takes both in one array.
void GoTo(Navigator& navigator, const GoTarget& target) {
    if (!target.secondRecord) {
        navigator.FollowLink(target.link);
        return;
    }
    const std::optional<ParsedLink> link = ParseLinkAddress(target.link);
    if (!link) return;  // too short to read, as a followed link
    const std::uint16_t records[] = {static_cast<std::uint16_t>(link->record),
                                     *target.secondRecord};
    navigator.Navigate(link->tableField, records, link->anchor, true);
}
}  // namespace

int TakeScreenshot(Program& program, MainWindow& window, const std::filesystem::path& file,
                   const std::optional<GoTarget>& target, const std::optional<WindowSize>& size) {
    bool timedOut = false;
    QTimer::singleShot(kStartupTimeoutMs, [&timedOut] { timedOut = true; });
    // Waits for events, not time, until `done`; false when the time ran out.
    auto waitFor = [&timedOut](const auto& done) {
        while (!done()) {
            if (timedOut) return false;
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        return true;
    };
    // The intro screen's timer event is what brings the home page.
    const bool homeShown = waitFor([&] {
        const Navigator* navigator = window.GetNavigator();
        return navigator && program.startupStage == kStageViewsReady &&
               navigator->CurrentViewCode() == kViewGroups;
    });
    if (!homeShown) {
        std::cerr << "VantrelGuide: the home page did not appear\n";
        return kExitFailure;
    }
    if (size) {
        // As a window manager resizes the window: the size arrives as the window system's
        // geometry change, and the views lay themselves out again for it.
        const QSize wanted(size->width, size->height);
        window.windowHandle()->resize(wanted);
        if (!waitFor([&] { return window.size() == wanted; })) {
            std::cerr << "VantrelGuide: the window did not take the size " << size->width << "x"
                      << size->height << '\n';
            return kExitFailure;
        }
    }
    if (target) GoTo(*window.GetNavigator(), *target);
    QApplication::processEvents();
    const QPixmap picture = window.grab();
    if (!picture.save(QString::fromStdString(file.string()), "PNG")) {
        std::cerr << "VantrelGuide: cannot write " << file << '\n';
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace vg
