#include <gtest/gtest.h>

#include <QBuffer>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>

#include "authoring/ImageStoreLayout.h"
#include "database/ColumnType.h"
#include "platform/ControlId.h"
#include "platform/InputPanel.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "support/FileBytes.h"
#include "support/Fixtures.h"
#include "support/ReaderFixture.h"
#include "support/ReaderHandbook.h"
#include "views/common/TitleStrip.h"
#include "views/figure/FigureView.h"
#include "views/figure/PictureDecoder.h"
#include "views/history/HistoryView.h"

namespace vg {
namespace {

// The image is saved into a byte array through a QBuffer, so no file is involved. The string keeps
// the full length, including zero bytes inside the data.
std::string Encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// A new QImage has undefined pixels until fill sets them. A transparent colour needs a format with
// an alpha channel, which the default RGB32 does not have.
QImage Solid(int width, int height, QColor colour = Qt::blue,
             QImage::Format format = QImage::Format_RGB32) {
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

// A 2 x 1 GIF, red then green, written out by hand: Qt reads GIFs but does not write them.
// Its one frame is 2 x 1; its screen, the size of the decoded picture, is 2 x `screenHeight`.
std::string TwoPixelGif(std::uint16_t screenHeight = 1) {
    // GIF stores sizes with the low byte first: a height of 1 becomes 1, 0 and a height of 300
    // becomes 44, 1.
    const unsigned char low = screenHeight & 0xFF, high = screenHeight >> 8;
    const unsigned char bytes[] = {'G',  'I', 'F',  '8',  '9',  'a', 2, 0, low, high,
                                   0x80, 0,   0,                    // screen, 2-colour table
                                   0xFF, 0,   0,    0,    0xFF, 0,  // red, green
                                   0x2C, 0,   0,    0,    0,    2,   0, 1, 0,   0,  // image 2 x 1
                                   2,    2,   0x44, 0x0A, 0,    0x3B};              // LZW data, end
    // The length is passed because the data holds zero bytes; as a C string it would end after the
    // seventh byte.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST(PictureDecoderTest, DecodesTheFigureFormatsInto24BitPictures) {
    struct Case {
        const char* name;
        std::string file;
        QSize size;
    };
    // The loop compares size and format but no colours, since JPEG may change pixel values
    // slightly.
    for (const Case& c : {
             Case{"PNG", Encode(Solid(30, 20), "PNG"), QSize(30, 20)},
             Case{"JPEG", Encode(Solid(16, 8), "JPEG"), QSize(16, 8)},
             Case{"BMP", Encode(Solid(5, 7), "BMP"), QSize(5, 7)},
             Case{"GIF", TwoPixelGif(), QSize(2, 1)},
         }) {
        SCOPED_TRACE(c.name);
        const QImage picture = DecodePicture(c.file);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), c.size);
        EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    }
    // Pixel 1 is the second one, green in the file, so this shows that the colour table and the
    // image data were read and not just the size.
    EXPECT_EQ(DecodePicture(TwoPixelGif()).pixelColor(1, 0), QColor(Qt::green));
}

TEST(PictureDecoderTest, GreyPicturesKeepEveryGreyLevel) {
    // Column x holds grey level x, so one picture contains the 256 levels from 0 to 255.
    QImage ramp(256, 3, QImage::Format_Grayscale8);
    for (int y = 0; y < ramp.height(); ++y)
        for (int x = 0; x < ramp.width(); ++x) ramp.scanLine(y)[x] = static_cast<uchar>(x);
    for (const char* format : {"PNG", "JPEG"}) {
        SCOPED_TRACE(format);
        const std::string file = Encode(ramp, format);
        // The expected picture comes from the encoded file and not from the ramp, because JPEG may
        // already have shifted some levels while encoding. What is compared is then the decoder
        // alone.
        const QImage expected =
            QImage::fromData(QByteArray::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(DecodePicture(file), expected);
    }
}

// Qt's transparent colour is black with zero alpha. Merely dropping the alpha would give black, so
// white proves that the picture was laid over a white ground.
TEST(PictureDecoderTest, TransparencyShowsWhite) {
    const QImage clear = Solid(4, 4, Qt::transparent, QImage::Format_ARGB32);
    EXPECT_EQ(DecodePicture(Encode(clear, "PNG")).pixelColor(2, 2), QColor(Qt::white));
}

// Above about 32 megapixels a colour picture passes Qt's default allocation limit of 128 MB;
// the handbook allows 10,000 pixels each way.
TEST(PictureDecoderTest, LargePicturesWithinTheSideLimitDecode) {
    const QImage picture = DecodePicture(Encode(Solid(5800, 5800, Qt::red), "PNG"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(5800, 5800));
    EXPECT_EQ(picture.pixelColor(5799, 5799), QColor(Qt::red));
}

TEST(PictureDecoderTest, RefusesWhatIsNoFigure) {
    std::string truncated = Encode(Solid(30, 20), "PNG");
    // Twenty bytes hold the PNG signature (8), the length and type of the first chunk (8) and the
    // width (4). The file can still be recognised as a PNG, but it breaks off before the height.
    truncated.resize(20);
    struct Case {
        const char* name;
        std::string file;
    };
    for (const Case& c : {
             // The oversized pictures are one pixel over the limit on one side and tiny on the
             // other, so neither side can make up for the other. The GIF has a frame of 2 x 1, so
             // a check of the frame size would let it through. The PPM is a complete picture that
             // is refused for its format.
             Case{"empty", ""},
             Case{"garbage", "not a picture at all"},
             Case{"too wide", Encode(Solid(kMaxPictureSide + 1, 1), "PNG")},
             Case{"too tall", Encode(Solid(1, kMaxPictureSide + 1), "BMP")},
             Case{"a GIF's screen too tall", TwoPixelGif(kMaxPictureSide + 1)},
             Case{"cut short", truncated},
             Case{"another format", Encode(Solid(4, 4), "PPM")},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(DecodePicture(c.file).isNull());
    }
}

// The test handbook's figure table with pictures of the sizes the layout rules turn on.
HandbookModel FigureHandbook() {
    HandbookModel handbook = test::ReaderHandbook();
    // The page is looked up by title and used without a check, so the base handbook must contain
    // one called "Figures".
    auto page = std::ranges::find(handbook.pages, std::string("Figures"), &PageModel::title);
    using test::Num;
    using test::Txt;
    // The new table replaces the tables the page had. The first column is the number a link asks
    // for, not a row position: the fifth row is reached as 9, and 5 matches no row.
    page->tables = {test::MakeTable(
        "Fig_01", {kUInt16, kText},
        {{Num(1), Txt("A figure")},
         {Num(2), Txt("Wide")},
         {Num(3), Txt("Tall and a little too wide")},
         {Num(4), Txt("A title long enough to need three lines when it is wrapped to the "
                      "width of the view")},
         {Num(9), Txt("Without its picture")}})};
    // With 240 columns and 233 rows below the title, 200 x 150 fits, 400 x 150 is too wide, and
    // 230 x 600 is too tall but fits in width until a vertical bar takes 13 columns. The 10 x 10
    // picture serves the test of the long title. There is no picture for number 9.
    handbook.figures = {{"figures/small.png", Encode(Solid(200, 150), "PNG")},
                        {"figures/wide.png", Encode(Solid(400, 150), "PNG")},
                        {"figures/tall.png", Encode(Solid(230, 600), "PNG")},
                        {"figures/four.png", Encode(Solid(10, 10), "PNG")}};
    return handbook;
}

class FigureViewTest : public ::testing::Test {
  protected:
    FigureViewTest() : reader_(FigureHandbook()) {}
    void SetUp() override {
        // Both store files have to be in the content directory before Start, so that the reader
        // runs with these pictures from the beginning.
        const RecordStoreFiles images = BuildImageStore(FigureHandbook().figures);
        test::WriteFile(reader_.ContentDir() / kImageStoreIndexName, images.index);
        test::WriteFile(reader_.ContentDir() / kImageStoreDataName, images.data);
        reader_.Start();
        // Qt reports a child widget as visible only when its ancestors are shown, so the isVisible
        // checks depend on this call.
        reader_.window().show();
    }

    // Figure `record` laid out in a view of 240 x 250.
    void ShowFigure(int record) {
        // The link is completed with one digit, 1 giving L0d0001, so the record must be between 0
        // and 9.
        nav().FollowLink("L0d000" + std::to_string(record));
        // A failed assertion leaves this helper but not the calling test, which carries on with
        // its own checks.
        ASSERT_EQ(nav().CurrentViewCode(), kViewFigure);
        // The link has already shown the view in the reader's normal rectangle. The rectangle is
        // replaced afterwards, and the second Show lays the view out in it.
        reader_.program().viewRect = QRect(0, 0, 240, 250);
        view().Show(1);
    }

    Navigator& nav() { return reader_.navigator(); }
    FigureView& view() { return *nav().Find<FigureView>(); }
    template <class T>
    T* Control(int id) {
        return FindControl<T>(&view(), id);
    }
    QScrollBar* HorizontalBar() { return Control<QScrollBar>(FigureView::kHorizontalBarId); }
    QScrollBar* VerticalBar() { return Control<QScrollBar>(FigureView::kVerticalBarId); }
    QWidget* Corner() { return Control<QFrame>(FigureView::kCornerBoxId); }
    QLabel* Picture() { return Control<QLabel>(FigureView::kPictureId); }
    TitleStrip* Title() { return Control<TitleStrip>(FigureView::kTitleId); }

    test::ReaderFixture reader_;
};

TEST_F(FigureViewTest, AFigurePageShowsItsTitleAndPicture) {
    ShowFigure(1);
    EXPECT_EQ(view().objectName(), "t_figure");
    EXPECT_EQ(Title()->Text(), "A figure");
    // The strip starts at -1 and is 242 wide, so its left, top and right edges lie just outside
    // the view. Its bottom ends at -1 + 18 = 17, which is the row where the picture begins.
    EXPECT_EQ(Title()->geometry(), QRect(-1, -1, 242, 18));
    EXPECT_EQ(Picture()->geometry(), QRect(0, 17, 200, 150));
    EXPECT_FALSE(HorizontalBar()->isVisible());
    EXPECT_FALSE(VerticalBar()->isVisible());
    EXPECT_FALSE(Corner()->isVisible());
    EXPECT_EQ(nav().History()->Model().Entries().back().title, "A figure");
}

TEST_F(FigureViewTest, AWidePictureScrollsSideways) {
    ShowFigure(2);
    QScrollBar* bar = HorizontalBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_FALSE(VerticalBar()->isVisible());
    EXPECT_EQ(bar->geometry(), QRect(0, 238, 240, 13));
    // The last reachable column is 399 for a picture 400 wide. With a page step of 240 the maximum
    // is therefore 400 - 240 = 160.
    EXPECT_EQ(bar->maximum() + bar->pageStep() - 1, 399);
    EXPECT_EQ(bar->pageStep(), 240);

    // The drag goes 30 pixels left and 20 up. The picture follows sideways, so the offset becomes
    // 30 and its left edge -30; the upward part has no effect because the height fits.
    QTest::mousePress(&view(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&view(), QPoint(70, 80));
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, QPoint(70, 80));
    EXPECT_EQ(view().Geometry().X(), 30);
    EXPECT_EQ(Picture()->pos(), QPoint(-30, 17));
    EXPECT_EQ(bar->value(), 30);

    // A page request moves the view by 25, from 30 to 55, and not by the bar's page step of 240,
    // which would have ended at the maximum of 160.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(view().Geometry().X(), 55);
    // Left to itself the bar would jump to 160. The view keeps its offset and sets the bar back to
    // 55, so that the thumb agrees with the picture.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(view().Geometry().X(), 55) << "only line, page and thumb requests move it";
    EXPECT_EQ(bar->value(), 55);

    // The wheel turns the only bar there is.
    QWheelEvent wheel(QPointF(100, 100), view().mapToGlobal(QPointF(100, 100)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view(), &wheel);
    // One wheel notch towards the user moves the picture by 15, from 55 to 70.
    EXPECT_EQ(view().Geometry().X(), 70);
}

// The bars depend on each other here. A height of 600 does not fit 233 rows, so a vertical bar
// comes; that leaves 240 - 13 = 227 columns, too few for 230, so a horizontal bar follows. It
// takes 13 rows in turn, leaving the vertical bar 233 - 13 = 220.
TEST_F(FigureViewTest, ATallPictureNeedsBothBarsAndTheCornerUntilASmallOneComes) {
    ShowFigure(3);
    ASSERT_TRUE(VerticalBar()->isVisible());
    ASSERT_TRUE(HorizontalBar()->isVisible());
    EXPECT_EQ(HorizontalBar()->pageStep(), 227);
    EXPECT_EQ(VerticalBar()->geometry(), QRect(227, 17, 13, 220));
    EXPECT_TRUE(Corner()->isVisible());
    EXPECT_EQ(Corner()->geometry(), QRect(227, 237, 13, 13));

    QScrollBar* bar = VerticalBar();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view().Geometry().Y(), 5);
    // The largest offset is 600 - 220 = 380. Starting from 378, a step of 5 would reach 383 and is
    // held at 380, and the second step changes nothing.
    bar->setSliderPosition(378);  // dragging the thumb
    EXPECT_EQ(view().Geometry().Y(), 378);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view().Geometry().Y(), 380);
    EXPECT_EQ(Picture()->pos(), QPoint(0, 17 - 380));

    // The same view object is used again, so the bars and the corner of the previous figure have
    // to be hidden explicitly by the new layout.
    ShowFigure(1);
    EXPECT_FALSE(Corner()->isVisible());
    EXPECT_FALSE(VerticalBar()->isVisible());
}

TEST_F(FigureViewTest, OnlyATitleOfSeveralLinesOpensWhileHeld) {
    ShowFigure(1);
    QTest::mousePress(&view(), Qt::LeftButton, {}, QPoint(100, 5));
    EXPECT_EQ(Title()->height(), 18);
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, QPoint(100, 5));

    ShowFigure(4);
    QTest::mousePress(&view(), Qt::LeftButton, {}, QPoint(100, 5));
    // The exact height depends on the font, so the test asks for more than 40, well above the
    // closed height of 18.
    EXPECT_GT(Title()->height(), 40);
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, QPoint(100, 5));
    EXPECT_EQ(Title()->height(), 18);
}

TEST_F(FigureViewTest, AFigureWithoutItsPictureShowsItsTitleAlone) {
    ShowFigure(9);
    EXPECT_EQ(Title()->Text(), "Without its picture");
    EXPECT_EQ(Picture()->size(), QSize(0, 0));
    EXPECT_FALSE(HorizontalBar()->isVisible());
}

TEST_F(FigureViewTest, AFigureClosesTheInputPanelAndARecordWithoutRowShowsThePageTitle) {
    // The panel is needed further down, so the test stops here if the reader has none.
    ASSERT_TRUE(reader_.program().inputPanel);
    nav().FollowLink("L090000");  // the index, which opens the panel
    // Opening the panel explicitly makes sure that there is something for the figure to close.
    reader_.program().inputPanel->Show();
    nav().FollowLink("L0d0002");
    EXPECT_EQ(nav().CurrentViewCode(), kViewFigure);
    EXPECT_FALSE(reader_.program().inputPanel->IsOpen());

    // No row carries the number 5. The figure view still opens, with an empty picture, and the
    // page title stands in for the missing row title both in the strip and in the history.
    nav().FollowLink("L0d0005");
    EXPECT_EQ(nav().CurrentViewCode(), kViewFigure);
    EXPECT_EQ(Title()->Text(), "Figures");
    EXPECT_EQ(Picture()->size(), QSize(0, 0));
    EXPECT_EQ(nav().History()->Model().Entries().back().title, "Figures");
}

}  // namespace
}  // namespace vg
