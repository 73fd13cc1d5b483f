// The yardstick for the reader's start-up: a Qt program that shows a plain 240 x 294 window and
// saves it as a PNG, as `VantrelGuide --screenshot FILE` does with the reader.
#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: bench_bare_window FILE.png\n";
        return 64;
    }
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(240, 294);
    window.show();
    QApplication::processEvents();
    return window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
