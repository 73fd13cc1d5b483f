#include "journeys/Journey.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include "journeys/StepRunner.h"
#include "platform/InputPanel.h"
#include "platform/ScaleFactor.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"

namespace vg::test {

namespace {
constexpr int kStartMs = 10000;

QPoint PointIn(const QWidget* widget, QPoint point) {
    if (point == QPoint(-1, -1)) point = widget->rect().center();
    return widget->mapTo(widget->window(), point);
}

QWindow* WindowOf(const QWidget* widget) {
    return widget->window()->windowHandle();
}

// The program's output, or a failure naming the command.
QByteArray RunProgram(const QString& program, const QStringList& args,
                      const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, args);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return {};
    }
    return process.readAllStandardOutput();
}
}  // namespace

Journey::Journey(const BeforeStart& beforeStart) {
    std::filesystem::create_directories(UserDir());
    std::filesystem::create_directories(ConfigDir());
    if (beforeStart) beforeStart(*this);
    // As the reader starts for a person who chose no scale, whatever an earlier session in this
    // process left.
    SetScaleFactor(1);
    ProgramPaths paths;
    paths.programDirectory = VG_PROGRAM_DIR;
    paths.contentDirectory = VG_PROGRAM_DIR;
    paths.userDirectory = UserDir();
    paths.configDirectory = ConfigDir();
    program_ = std::make_unique<Program>(paths);
    window_ = std::make_unique<MainWindow>(*program_, true);
    // As on the handheld, and as the headless reader finds it: no keyboard beside the panel.
    window_->Panel()->SetKeyboardAttached(false);
    if (!window_->Create()) {
        ADD_FAILURE() << "the sample handbook in " << VG_PROGRAM_DIR << " was refused";
        return;
    }
    // The intro screen's own timer brings the home page, as in every start.
    const bool home = QTest::qWaitFor(
        [this] {
            return program_->startupStage == kStageViewsReady && window_->GetNavigator() &&
                   window_->GetNavigator()->CurrentViewCode() == kViewGroups;
        },
        kStartMs);
    EXPECT_TRUE(home) << "the home page did not appear";
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

Journey::~Journey() {
    window_.reset();
}

Navigator& Journey::Nav() const {
    return *window_->GetNavigator();
}

QWindow* Journey::KeyWindow() const {
    if (QWindow* focus = QGuiApplication::focusWindow()) return focus;
    return window_->windowHandle();
}

void Journey::Key(int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(KeyWindow(), static_cast<Qt::Key>(key), modifiers);
}

void Journey::Type(const QString& text) {
    for (QChar c : text) QTest::keyClick(KeyWindow(), c.toLatin1());
}

void Journey::OpenIndexEntry(const QString& typed) {
    Key(Qt::Key_F, Qt::ControlModifier);
    Type(typed);
    Key(Qt::Key_Return);
}

void Journey::Click(const QWidget* widget, QPoint point) {
    QTest::mouseClick(WindowOf(widget), Qt::LeftButton, Qt::NoModifier, PointIn(widget, point));
}

void Journey::Press(const QWidget* widget, QPoint point) {
    QTest::mousePress(WindowOf(widget), Qt::LeftButton, Qt::NoModifier, PointIn(widget, point));
}

void Journey::Release(const QWidget* widget, QPoint point) {
    QTest::mouseRelease(WindowOf(widget), Qt::LeftButton, Qt::NoModifier, PointIn(widget, point));
}

void Journey::CloseWindow() {
    // A top-level window's close goes through the window system, as the title bar's button.
    window_->windowHandle()->close();
}

void Journey::Resize(QSize size) {
    window_->windowHandle()->resize(size);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window_->size() == size; }))
        << "the window stayed " << window_->width() << " x " << window_->height();
}

void Journey::Steps(std::vector<std::function<void()>> steps) {
    StepRunner(std::move(steps)).Run();
}

QImage Journey::Screen() const {
    return window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Journey::Headless(const std::string& link, double scale) {
    const std::filesystem::path config = dir_ / "headless-config";
    std::filesystem::create_directories(config);
    const QString file = QString::fromStdString((dir_ / ("headless-" + link + ".png")).string());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("VANTREL_CONFIG"), QString::fromStdString(config.string()));
    environment.remove(QStringLiteral("VANTREL_SCALE"));
    environment.remove(QStringLiteral("VANTREL_CONTENT"));
    RunProgram(QStringLiteral(VG_READER_PROGRAM),
               {QStringLiteral("--screenshot"), file, QStringLiteral("--go"),
                QString::fromStdString(link), QStringLiteral("--scale"), QString::number(scale)},
               environment);
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

QWidget* Journey::Focus() {
    return QApplication::focusWidget();
}

bool Journey::FocusInside(const QWidget* view) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && view && (focus == view || view->isAncestorOf(focus)) && focus->isVisible();
}

QString Journey::FocusText() {
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return edit ? edit->text() : QString();
}

std::string Journey::Vgtool(const std::vector<std::string>& args) const {
    QStringList list{QStringLiteral("--content"), QStringLiteral(VG_PROGRAM_DIR)};
    for (const std::string& arg : args) list << QString::fromStdString(arg);
    return RunProgram(QStringLiteral(VG_VGTOOL_PROGRAM), list,
                      QProcessEnvironment::systemEnvironment())
        .toStdString();
}

}  // namespace vg::test
