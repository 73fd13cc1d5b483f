/*
 * Packs the sample handbook source into a temporary directory before each test and opens the
 * result as a content database, so the tests judge packed content and not the source text. The
 * content checker must find no problem, and a second trip through unpacking and packing must give
 * the same files. The remaining tests look inside the database for the page kinds, tables, row
 * counts, figures and disclaimers that a full sample needs. Because the fixture is rebuilt for
 * each test, no test depends on another.
 */
#include <gtest/gtest.h>

#include <set>

#include "authoring/ContentChecker.h"
#include "authoring/FileAccess.h"
#include "authoring/HandbookFiles.h"
#include "authoring/HandbookSource.h"
#include "authoring/ImageStoreLayout.h"
#include "authoring/SourceWriter.h"
#include "database/ContentDatabase.h"
#include "database/TableReader.h"
#include "support/TempDir.h"

namespace vg {
namespace {

const std::filesystem::path kSample = VG_SAMPLE_SOURCE;
const char* const kContentFiles[] = {"Struct.pdb", "Data.pdb", "Strings.pdb", "VantrelGuide.vsi",
                                     "VantrelGuide.vsd"};

class SampleHandbook : public ::testing::Test {
  protected:
    void SetUp() override {
        // Packing has to come first, since the database is opened from the files it writes.
        WriteHandbookFiles(ReadHandbookSource(kSample), packed_.Path());
        db_.OpenDatabase(packed_.Path());
        ASSERT_TRUE(db_.IsValid());
    }

    // A missing table is reported as a failure and counted as 0 rows, so no reader is made for a
    // negative index and the remaining checks still run.
    int Rows(const char* name) {
        int table = db_.FindTable(name);
        EXPECT_GE(table, 0) << name;
        return table < 0 ? 0 : static_cast<int>(TableReader(db_, table).RowCount());
    }

    // Declared before db_, so it is destroyed after it and the database is gone before its
    // directory.
    test::TempDir packed_;
    ContentDatabase db_;
};

TEST_F(SampleHandbook, PassesTheCheck) {
    // The problems are joined into one string so that a failure shows all of them at once.
    std::string lines;
    for (const ContentProblem& problem : CheckContent(db_, packed_.Path()))
        lines += problem.Line() + "\n";
    EXPECT_EQ(lines, "");
}

TEST_F(SampleHandbook, UnpackingAndPackingAgainGivesTheSameFiles) {
    test::TempDir work;
    WriteHandbookSource(ReadHandbookFiles(packed_.Path()), work / "source");
    WriteHandbookFiles(ReadHandbookSource(work / "source"), work / "again");
    // The comparison sits inside EXPECT_TRUE so that a mismatch prints the file name and not the
    // binary contents.
    for (const char* name : kContentFiles)
        EXPECT_TRUE(ReadWholeFile(packed_ / name) == ReadWholeFile(work / "again" / name))
            << name << " differs";
}

TEST_F(SampleHandbook, ExercisesEveryView) {
    std::set<int> kinds;
    std::map<int, std::set<int>> levelsByKind;
    std::vector<int> crossReferencePages;
    // The last four tables are left out: the two unique-id tables, the page-info table and the
    // catalog belong to no handbook page.
    for (int t = 0; t < db_.TableCount() - 4; ++t) {
        kinds.insert(db_.PageKind(t));
        if (db_.TableLevel(t) == 1) {
            // Keeps the level counts found for a page kind, so the checks below can ask for one-,
            // two- and three-level pages of the same kind.
            levelsByKind[db_.PageKind(t)].insert(db_.LevelCount(t));
            if (db_.PageKind(t) == 1004) crossReferencePages.push_back(t);
        }
    }
    EXPECT_EQ(kinds, (std::set<int>{501, 1000, 1002, 1004, 1005, 1006, 1007, 2001, 4000}));
    EXPECT_TRUE(levelsByKind[1002].contains(1) && levelsByKind[1002].contains(2) &&
                levelsByKind[1002].contains(3));
    EXPECT_TRUE(levelsByKind[1000].contains(3));
    EXPECT_EQ(crossReferencePages.size(), 2u);

    for (const char* name :
         {"Index_01", "Index_labels", "Menu_01", "Credits", "About", "AboutZELMOR",
          "LegitimacyNotice", "CrClCalculator", "T10d_01", "T17a_01", "CRTInfo", "CRTInfoT04",
          "T4_01_01", "T4_Footnotes", "EBook_Link2uID", "EBook_uID2LinkIx"})
        EXPECT_GE(db_.FindTable(name), 0) << name;

    EXPECT_GE(Rows("T8_01"), 50);
    EXPECT_GE(Rows("T8_02"), 50);
    EXPECT_GE(Rows("Index_01"), 300);
    EXPECT_GE(Rows("Key_01"), 100);
    EXPECT_GE(Rows("T4_01_06"), 30);
    EXPECT_GE(TableReader(db_, db_.FindTable("T4_01_06")).ColumnCount() - 1, 12);

    // Some index entries list places on more than one page.
    TableReader places(db_, db_.FindTable("Index_02"));
    std::map<std::int64_t, std::set<int>> pagesOfEntry;
    for (int row = 0; row < static_cast<int>(places.RowCount()); ++row) {
        std::int64_t entry = 0, field = 0;
        places.ReadCell(entry, 0, row);
        places.ReadCell(field, 4, row);
        // A stored table field is the table index plus one, so field 5 means table 4.
        pagesOfEntry[entry].insert(db_.PageOfTable(static_cast<int>(field) - 1));
    }
    EXPECT_TRUE(std::any_of(pagesOfEntry.begin(), pagesOfEntry.end(),
                            [](const auto& entry) { return entry.second.size() > 1; }));

    // Figures in every format, one larger than the 240 x 268 screen.
    std::set<PictureFormat> formats;
    bool larger = false;
    for (const FigureModel& figure : ReadHandbookFiles(packed_.Path()).figures) {
        auto info = InspectPicture(figure.bytes);
        ASSERT_TRUE(info);
        formats.insert(info->format);
        // Both sides must exceed the screen in the same figure; a picture of 300 x 200 would not
        // count.
        larger |= info->width > 240 && info->height > 268;
    }
    EXPECT_EQ(formats, (std::set<PictureFormat>{PictureFormat::kPng, PictureFormat::kJpeg,
                                                PictureFormat::kGif, PictureFormat::kBmp}));
    EXPECT_TRUE(larger);
}

TEST_F(SampleHandbook, SaysPlainlyThatItIsSampleContent) {
    for (const char* name : {"Credits", "LegitimacyNotice"}) {
        std::string text;
        TableReader(db_, db_.FindTable(name)).ReadCell(text, 0, 0);
        EXPECT_NE(text.find("sample content for demonstration"), std::string::npos) << name;
        EXPECT_NE(text.find("not for clinical use"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace vg
