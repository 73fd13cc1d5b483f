#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <filesystem>

#include "platform/PrivateFont.h"
#include "views/common/SharedFonts.h"

namespace vg {
namespace {

// How the cell fonts were first sized: shrink a pixel at a time, measuring each size through
// QFontMetrics, until the line fits. The quick search must never pick another size.
int ShrinkingSearch(int cellHeight, bool bold) {
    QFont font(QString::fromLatin1(PrivateFont::kFaceName));
    font.setBold(bold);
    int pixels = cellHeight;
    font.setPixelSize(pixels);
    while (pixels > 6 && QFontMetrics(font).height() > cellHeight) font.setPixelSize(--pixels);
    return pixels;
}

// Every height the reader asks for (14, 15, 16 and 18) and the ones around them, in the
// handheld's face and in the face that stands in when its file is missing.
TEST(MakeCellFont, PicksTheSizeOfTheShrinkingSearch) {
    const std::filesystem::path file =
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) /
        PrivateFont::kFileName;
    for (const bool privateFace : {true, false}) {
        PrivateFont face;
        if (privateFace) {
            ASSERT_TRUE(face.Add(file)) << file;
        }
        for (const bool bold : {false, true})
            for (int cellHeight = 6; cellHeight <= 40; ++cellHeight) {
                const QFont font = MakeCellFont(cellHeight, bold);
                EXPECT_EQ(font.pixelSize(), ShrinkingSearch(cellHeight, bold))
                    << "height " << cellHeight << (bold ? " bold" : "")
                    << (privateFace ? "" : " without the font file");
            }
        // The shared fonts size several heights on one face.
        SharedFonts fonts;
        fonts.Create();
        EXPECT_EQ(fonts.ContentFont().pixelSize(), ShrinkingSearch(16, false));
        EXPECT_EQ(fonts.SmallFont().pixelSize(), ShrinkingSearch(15, false));
        EXPECT_EQ(fonts.TitleFont().pixelSize(), ShrinkingSearch(15, true));
        EXPECT_EQ(fonts.NormalFont().pixelSize(), ShrinkingSearch(16, false));
        EXPECT_EQ(fonts.LinkFont().pixelSize(), ShrinkingSearch(16, false));
        // A display size chosen before any font was asked for applies as they are sized.
        SharedFonts unasked;
        unasked.Create();
        unasked.SetContentHeight(18);
        EXPECT_EQ(unasked.ContentFont().pixelSize(), ShrinkingSearch(18, false));
        EXPECT_EQ(unasked.LinkFont().pixelSize(), ShrinkingSearch(18, false));
        EXPECT_EQ(unasked.NormalFont().pixelSize(), ShrinkingSearch(16, false));
        for (int cellHeight : {14, 18, 16}) {
            fonts.SetContentHeight(cellHeight);
            EXPECT_EQ(fonts.ContentFont().pixelSize(), ShrinkingSearch(cellHeight, false));
            EXPECT_EQ(fonts.LinkFont().pixelSize(), ShrinkingSearch(cellHeight, false));
        }
    }
}

TEST(MakeCellFont, AnUnderlineChangesNoSize) {
    for (int cellHeight : {14, 15, 16, 18}) {
        const QFont font = MakeCellFont(cellHeight, false, true);
        EXPECT_TRUE(font.underline());
        EXPECT_EQ(font.pixelSize(), MakeCellFont(cellHeight).pixelSize()) << cellHeight;
    }
}

}  // namespace
}  // namespace vg
