#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/TempDir.h"

class QWidget;
class QWindow;

namespace vg {
class MainWindow;
class Navigator;
class Program;
}  // namespace vg

namespace vg::test {

// A person's session with the reader: the real main window and navigator on the sample
// handbook of the build, with a settings directory and a user-file directory of their own, and
// nothing but the input the window system delivers. Keys go to the window that has the keyboard
// focus, clicks to the window the clicked pixel belongs to, both through Qt's window-system
// interface, so that modality, shortcuts, event filters and focus decide as they do on a
// desktop. Nothing calls a view or sends a widget an event.
class Journey {
  public:
    // Lays down the user's files before the reader starts, as an earlier session left them.
    using BeforeStart = std::function<void(const Journey&)>;
    explicit Journey(const BeforeStart& beforeStart = {});
    ~Journey();
    Journey(const Journey&) = delete;
    Journey& operator=(const Journey&) = delete;

    // The window that takes keys now: the one with the keyboard focus, else the main window.
    QWindow* KeyWindow() const;
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // One key press per character.
    void Type(const QString& text);
    // Ctrl+F, the text typed into the index, Enter: to where the entry it selects leads.
    void OpenIndexEntry(const QString& typed);
    // A tap on a point of a widget (its centre by default), delivered to its window.
    void Click(const QWidget* widget, QPoint point = QPoint(-1, -1));
    void Press(const QWidget* widget, QPoint point = QPoint(-1, -1));
    void Release(const QWidget* widget, QPoint point = QPoint(-1, -1));
    // The window manager's close button.
    void CloseWindow();
    // The window manager resizes the window; returns once the window has the size.
    void Resize(QSize size);

    // Runs the steps one after the other from the event loop. A step that opens a modal window
    // waits inside it, as a desktop program does, and the next steps reach it there once the
    // window system has given it the focus. Fails the test when a step finds no window taking
    // input within a few seconds (a window that takes no input), and then closes the modal
    // windows so that the test can end.
    void Steps(std::vector<std::function<void()>> steps);

    // What the person sees: the main window as drawn now.
    QImage Screen() const;
    // The window as the reader draws it headless for a link: `VantrelGuide --screenshot --go`,
    // at a window scale.
    QImage Headless(const std::string& link, double scale = 1);
    // The widget with the keyboard focus, and whether it lies inside `view`.
    static QWidget* Focus();
    static bool FocusInside(const QWidget* view);
    // Text of the focused line edit, or empty.
    static QString FocusText();

    // vgtool's output for a command on the sample handbook, e.g. {"bookmarks", UserDir()}.
    std::string Vgtool(const std::vector<std::string>& args) const;

    std::filesystem::path UserDir() const { return dir_ / "user"; }
    // Where the reader keeps its settings, the desktop's among them.
    std::filesystem::path ConfigDir() const { return dir_ / "config"; }
    MainWindow& Window() const { return *window_; }
    // For finding what is on screen, never for driving it.
    Navigator& Nav() const;

  private:
    TempDir dir_;
    std::unique_ptr<Program> program_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace vg::test
