// VantrelGuide: the handbook reader.
#include <QApplication>
#include <cstdlib>
#include <iostream>

#include "platform/MessageBox.h"
#include "platform/QtText.h"
#include "platform/ScaleFactor.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "platform/WindowScale.h"
#include "reader/MainWindow.h"
#include "reader/Program.h"
#include "reader/ReaderOptions.h"
#include "reader/Screenshot.h"
#include "text/ExitStatus.h"
#include "userdata/UserListFiles.h"

int main(int argc, char** argv) {
    const vg::ReaderOptions options =
        vg::ParseReaderOptions(std::vector<std::string>(argv + 1, argv + argc));
    // A wrong command line is one line on stderr, never a screenful.
    if (!options.error.empty()) {
        std::cerr << "VantrelGuide: " << options.error << " (see VantrelGuide --help)\n";
        return vg::kExitUsage;
    }
    if (options.help) {
        std::cout << vg::ReaderUsage();
        return vg::kExitOk;
    }
    if (options.version) {
        std::cout << vg::ReaderVersion();
        return vg::kExitOk;
    }
    // A screenshot needs no display.
    if (options.screenshot && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    // The config directory that remembers the window scale is known once the application has
    // its name.
    QApplication::setApplicationName(QStringLiteral("VantrelGuide"));
    // The desktop matches the window with the installed launcher entry, and so with its icon.
    QApplication::setDesktopFileName(QStringLiteral(VG_APP_ID));
    const vg::WindowScaleChoice scale =
        vg::ChooseWindowScale(options.scale, vg::ProgramPaths::ConfigDirectory());
    if (!scale.error.empty()) {
        std::cerr << "VantrelGuide: " << scale.error << '\n';
        return vg::kExitUsage;
    }

    QApplication app(argc, argv);
    if (scale.factor) vg::SetScaleFactor(*scale.factor);
    vg::ProgramPaths paths = vg::ProgramPaths::Resolve(options.content);
    // Bookmarks and notes kept beside content the reader cannot write to are still the user's:
    // they are shown from there, unchangeable, rather than replaced by empty lists elsewhere.
    if (vg::HoldsUserLists(paths.contentDirectory)) paths.userDirectory = paths.contentDirectory;
    vg::Program program(std::move(paths));

    vg::SingleInstance instance(vg::SingleInstance::DefaultName(
        QStringLiteral("Vg06"), QStringLiteral("Vantrel Guide 2006")));
    // A screenshot run works beside a running reader.
    if (!options.screenshot && !instance.BecomePrimary()) return vg::kExitOk;

    if (options.screenshot) {
        program.userDataAccess = vg::RecordStore::Access::ReadOnly;
        program.showMessage = [](const QString& text, const QString& caption, unsigned) {
            std::cerr << vg::ToUtf8(caption) << ": " << vg::ToUtf8(text) << '\n';
            return static_cast<int>(vg::kIdNo);
        };
    }
    vg::MainWindow window(program, !options.noSip);
    QObject::connect(&instance, &vg::SingleInstance::raiseRequested, &window, [&window] {
        window.showNormal();
        window.raise();
        window.activateWindow();
    });
    if (!options.screenshot) window.KeepPlacement();
    vg::TerminationSignals termination;
    QObject::connect(&termination, &vg::TerminationSignals::terminationRequested, &window,
                     &QWidget::close);
    if (!window.Create()) return vg::kExitBadDatabase;
    if (options.screenshot)
        return vg::TakeScreenshot(program, window, *options.screenshot, options.go, options.size);
    return app.exec();
}
