#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTextDocument>
#include <QUrl>
#include <fstream>

#include "database/ColumnType.h"
#include "database/PageKind.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "support/FileOpenWatch.h"
#include "support/Fixtures.h"
#include "support/ReaderFixture.h"
#include "support/ReaderHandbook.h"
#include "support/TempDir.h"
#include "text/LinkAddress.h"
#include "views/html/HtmlView.h"
#include "views/html/HtmlViewer.h"

namespace vg {
namespace {

// Each way a page can name a file for the viewer to load; %1 is the file.
struct ReferenceKind {
    const char* name;
    const char* markup;
};
constexpr ReferenceKind kReferenceKinds[] = {
    {"image", "<IMG SRC=\"%1\">x"},
    {"table background", "<TABLE BACKGROUND=\"%1\"><TR><TD>x</TD></TR></TABLE>"},
    {"cell background", "<TABLE><TR><TD BACKGROUND=\"%1\">x</TD></TR></TABLE>"},
    {"style sheet link", "x<LINK REL=stylesheet TYPE=text/css HREF=\"%1\">"},
    {"style sheet import", "<STYLE>@import \"%1\";</STYLE>x"},
    {"style sheet background", "<STYLE>p { background-image: url(%1) }</STYLE><P>x</P>"},
    {"style background", "<P STYLE=\"background-image: url(%1)\">x</P>"},
};

// A picture the viewer would show if it read the file.
void WritePicture(const std::filesystem::path& path) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(path.string()), "PNG"));
}

// The reader on a handbook with one plain-text page per reference kind and target. The targets
// lie outside the content directory: a picture, a FIFO (one per page, since a FIFO that was
// opened once would block the next opener) and /dev/zero, named by absolute path, by file URL and
// relative to the working directory.
class PageResourcesTest : public ::testing::Test {
  protected:
    struct Page {
        std::string what;
        int tableField;
    };

    PageResourcesTest()
        : watch_(outside_.Path()), workingDirectory_(std::filesystem::current_path()) {
        WritePicture(outside_ / "picture.png");
        std::ofstream(outside_ / "sheet.css") << "p { color: red }";
        std::filesystem::current_path(outside_.Path());
        HandbookModel handbook = test::ReaderHandbook();
        int tables = 0;
        for (const PageModel& page : handbook.pages) tables += static_cast<int>(page.tables.size());
        int kindNumber = 0;
        for (const ReferenceKind& kind : kReferenceKinds) {
            const std::string fifo =
                watch_.MakeFifo("fifo" + std::to_string(kindNumber++)).string();
            const std::string picture = (outside_ / "picture.png").string();
            for (const std::string& target :
                 {fifo, picture, "file://" + picture, std::string("picture.png"),
                  std::string("sheet.css"), std::string("/dev/zero")}) {
                const std::string html = QString::fromUtf8(kind.markup)
                                             .arg(QString::fromStdString(target))
                                             .toStdString();
                handbook.pages.push_back({kind.name,
                                          kPlainTextPage,
                                          {test::MakeTable("Page" + std::to_string(pages_.size()),
                                                           {kText}, {{test::Txt(html)}})}});
                pages_.push_back({std::string(kind.name) + " naming " + target, ++tables});
            }
        }
        reader_ = std::make_unique<test::ReaderFixture>(handbook);
        reader_->Start();
        watch_.TakeOpened();  // start-up's own
    }

    ~PageResourcesTest() override { std::filesystem::current_path(workingDirectory_); }

    test::TempDir outside_;
    test::FileOpenWatch watch_;
    std::filesystem::path workingDirectory_;
    std::vector<Page> pages_;
    std::unique_ptr<test::ReaderFixture> reader_;
};

TEST_F(PageResourcesTest, PagesOpenNothingOutsideTheHandbook) {
    for (const Page& page : pages_) {
        reader_->navigator().FollowLink(MakeLinkAddress(page.tableField, 0));
        HtmlView* view = reader_->navigator().Html();
        ASSERT_NE(view, nullptr) << page.what;
        ASSERT_TRUE(view->isVisible()) << page.what;
        // Laid out and painted: images are read for both.
        reader_->window().grab();
        EXPECT_EQ(watch_.TakeOpened(), std::vector<std::string>{}) << page.what;
        EXPECT_NE(view->Viewer()->toPlainText().toStdString().find('x'), std::string::npos)
            << page.what;
    }
}

// A data: URL is not decoded either: the image the page gets is the viewer's blank.
TEST_F(PageResourcesTest, DataUrlsAreNotDecoded) {
    // The HTML view is made with the first page it shows.
    reader_->navigator().FollowLink(MakeLinkAddress(pages_.front().tableField, 0));
    HtmlView* view = reader_->navigator().Html();
    ASSERT_NE(view, nullptr);
    const QImage red = [] {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    }();
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
    }
    const QString url = "data:image/png;base64," + QString::fromLatin1(png.toBase64());
    view->SetHideTitle(false);
    view->SetPage("Data", ("<IMG SRC=\"" + url + "\">").toStdString());
    view->Show(1);
    reader_->window().grab();
    const QVariant image =
        view->Viewer()->document()->resource(QTextDocument::ImageResource, QUrl(url));
    ASSERT_EQ(image.userType(), QMetaType::QImage);
    EXPECT_EQ(image.value<QImage>().size(), QSize(1, 1));
}

}  // namespace
}  // namespace vg
