#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <cmath>
#include <set>

#include "support/TempDir.h"

namespace vg {
namespace {

// The reader as a user starts it, with a config directory of its own, on the bundled handbook.
class WindowScaleTest : public ::testing::Test {
  protected:
    int Run(const QStringList& arguments) {
        QProcess reader;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VANTREL_CONFIG"), Path("config"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("VANTREL_SCALE"));
        environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
        reader.setProcessEnvironment(environment);
        reader.start(QStringLiteral(VG_READER_PROGRAM), arguments);
        EXPECT_TRUE(reader.waitForFinished(60000));
        errors_ = reader.readAllStandardError();
        return reader.exitCode();
    }

    QImage Screenshot(const QStringList& scale) {
        EXPECT_EQ(Run(scale + QStringList{QStringLiteral("--screenshot"), Path("shot.png")}), 0)
            << errors_.constData();
        return QImage(Path("shot.png"));
    }

    QString Path(const char* name) const { return QString::fromStdString((dir_ / name).string()); }

    static int DistinctColours(const QImage& image) {
        std::set<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
        return static_cast<int>(colours.size());
    }

    // The mean square of the brightness steps between neighbouring pixels: high where edges
    // are steep, low where they are spread over several pixels.
    static double EdgeSteepness(const QImage& image) {
        double sum = 0;
        auto step = [&](QRgb a, QRgb b) { sum += std::pow(qGray(a) - qGray(b), 2); };
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (x + 1 < image.width()) step(image.pixel(x, y), image.pixel(x + 1, y));
                if (y + 1 < image.height()) step(image.pixel(x, y), image.pixel(x, y + 1));
            }
        return sum / (image.width() * image.height());
    }

    test::TempDir dir_;
    QByteArray errors_;
};

TEST_F(WindowScaleTest, TwiceTheScaleIsTwiceTheSizeDrawnSharp) {
    const QImage twice = Screenshot({QStringLiteral("--scale"), QStringLiteral("2")});
    EXPECT_EQ(twice.size(), QSize(480, 588));
    EXPECT_EQ(Screenshot({}).size(), QSize(480, 588));  // remembered
    const QImage once = Screenshot({QStringLiteral("--scale"), QStringLiteral("1")});
    EXPECT_EQ(once.size(), QSize(240, 294));
    EXPECT_EQ(Screenshot({}).size(), QSize(240, 294));

    // The menu bar's images, drawn for the scale: more shades than the small ones (enlarged by
    // repeating pixels they keep exactly their colours), and edges as steep as theirs
    // (enlarged by interpolation, each edge spreads over more pixels).
    const QImage icons = twice.copy(0, 536, 480, 52);
    const QImage small = once.copy(0, 268, 240, 26);
    EXPECT_GT(DistinctColours(icons), DistinctColours(small));
    EXPECT_GT(EdgeSteepness(icons), 0.8 * EdgeSteepness(small.scaled(480, 52)));
}

TEST_F(WindowScaleTest, ABadFactorIsRefusedInOneLine) {
    for (const char* factor : {"0", "9", "abc"}) {
        EXPECT_EQ(Run({QStringLiteral("--scale"), QString::fromLatin1(factor),
                       QStringLiteral("--screenshot"), Path("bad.png")}),
                  64)
            << factor;
        EXPECT_EQ(errors_.count('\n'), 1) << errors_.constData();
        EXPECT_TRUE(errors_.contains(factor)) << errors_.constData();
    }
    EXPECT_TRUE(QImage(Path("bad.png")).isNull());  // nothing was started
}

// A picture at a window size is that size times the scale, laid out for it: the menu bar's exit
// button still ends it at the right.
TEST_F(WindowScaleTest, AScreenshotAtASizeIsThatSizeTimesTheScale) {
    const QStringList scale{QStringLiteral("--scale"), QStringLiteral("1.5")};
    const QImage handheld = Screenshot(scale);
    const QImage large =
        Screenshot(scale + QStringList{QStringLiteral("--size"), QStringLiteral("480x640")});
    ASSERT_EQ(handheld.size(), QSize(360, 441));
    ASSERT_EQ(large.size(), QSize(720, 960));
    const QSize exitButton(33, 39);  // 22 x 26 at 1.5
    const QPoint corner(exitButton.width(), exitButton.height());
    EXPECT_EQ(large.copy(QRect(QPoint(720, 960) - corner, exitButton)),
              handheld.copy(QRect(QPoint(360, 441) - corner, exitButton)));

    for (const char* size : {"200x294", "480"}) {
        EXPECT_EQ(Run({QStringLiteral("--size"), QString::fromLatin1(size),
                       QStringLiteral("--screenshot"), Path("bad.png")}),
                  64)
            << size;
        EXPECT_EQ(errors_.count('\n'), 1) << errors_.constData();
        EXPECT_TRUE(errors_.contains(size)) << errors_.constData();
    }
    EXPECT_TRUE(QImage(Path("bad.png")).isNull());
}

}  // namespace
}  // namespace vg
