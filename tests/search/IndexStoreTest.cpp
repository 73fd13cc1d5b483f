#include <gtest/gtest.h>
#include <xapian.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "pages/PageDirectory.h"
#include "search/ContentFingerprint.h"
#include "search/IndexLocation.h"
#include "search/NotesIndex.h"
#include "search/SearchFixture.h"
#include "support/TempDir.h"
#include "text/LinkAddress.h"
#include "userdata/NoteList.h"

namespace vg {
namespace {

using test::SampleSearch;

class IndexStoreTest : public ::testing::Test {
  protected:
    ContentDatabase& Database() { return SampleSearch::Get().Database(); }
    const std::string& Fingerprint() { return SampleSearch::Get().Fingerprint(); }
    std::filesystem::path Target() { return dir_ / "index"; }

    test::TempDir dir_;
};

TEST_F(IndexStoreTest, TheFingerprintNamesSizesAndChangesWithAnyByte) {
    const std::string fingerprint = Fingerprint();
    EXPECT_EQ(std::ranges::count(fingerprint, '-'), 3) << fingerprint;
    EXPECT_EQ(fingerprint, ContentFingerprint(test::SampleContentDirectory()));
    for (const char* name : {"Struct.pdb", "Data.pdb", "Strings.pdb"})
        std::filesystem::copy_file(test::SampleContentDirectory() / name, dir_ / name);
    EXPECT_EQ(ContentFingerprint(dir_.Path()), fingerprint);
    {
        std::fstream data(dir_ / "Strings.pdb", std::ios::in | std::ios::out | std::ios::binary);
        data.seekp(100);
        data.put('\x7f');
    }
    EXPECT_NE(ContentFingerprint(dir_.Path()), fingerprint);
    std::filesystem::remove(dir_ / "Data.pdb");
    EXPECT_EQ(ContentFingerprint(dir_.Path()), "");
}

// An index is trusted only when whole and made for this content: a damaged one, another
// handbook's and one cut short are built again in their place.
TEST_F(IndexStoreTest, ADamagedForeignOrHalfWrittenIndexIsBuiltAgain) {
    ASSERT_TRUE(BuildIndexInPlace(Database(), Target(), Fingerprint()));
    ASSERT_TRUE(SearchIndex::Open(Target(), Fingerprint()));

    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"another handbook's",
         [&] { ASSERT_TRUE(BuildIndexInPlace(Database(), Target(), "1-2-3-other")); }},
        {"overwritten",
         [&] {
             for (const char* table : {"postlist.glass", "docdata.glass"}) {
                 std::fstream file(Target() / table,
                                   std::ios::in | std::ios::out | std::ios::binary);
                 const std::string junk(8192, '\x5a');
                 file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
             }
         }},
        {"cut short", [&] { std::filesystem::resize_file(Target() / "postlist.glass", 100); }},
        {"emptied",
         [&] {
             std::filesystem::remove_all(Target());
             std::filesystem::create_directory(Target());
         }},
        {"stopped half way",
         [&] {
             std::filesystem::remove_all(Target());
             // A build stopped at its middle leaves nothing in place.
             EXPECT_FALSE(BuildIndexInPlace(
                 Database(), Target(), Fingerprint(),
                 [](std::size_t done, std::size_t total) { return done < total / 2; }));
             EXPECT_FALSE(std::filesystem::exists(Target()));
             // One written by an older reader killed before its last step: no fingerprint.
             HandbookDocuments documents(Database());
             BuildIndex(documents, Target(), "");
         }},
    };
    for (const Case& c : cases) {
        c.spoil();
        EXPECT_FALSE(SearchIndex::Open(Target(), Fingerprint())) << c.what;
        ASSERT_TRUE(BuildIndexInPlace(Database(), Target(), Fingerprint())) << c.what;
        const std::unique_ptr<SearchIndex> index = SearchIndex::Open(Target(), Fingerprint());
        ASSERT_TRUE(index) << c.what;
        EXPECT_GT(index->Database().get_doccount(), 100u) << c.what;
    }
    // No building directory is left behind.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
        EXPECT_EQ(entry.path().filename(), "index");
}

TEST_F(IndexStoreTest, TheShippedIndexComesFirstThenTheCache) {
    const std::string cache = (dir_ / "cache").string();
    ASSERT_EQ(setenv("XDG_CACHE_HOME", cache.c_str(), 1), 0);
    const std::filesystem::path content = dir_ / "content";
    EXPECT_EQ(CachedIndexDirectory("F"), dir_ / "cache" / "VantrelGuide" / "search" / "F");
    EXPECT_FALSE(OpenHandbookIndex(content, Fingerprint()));
    ASSERT_TRUE(BuildIndexInPlace(Database(), CachedIndexDirectory(Fingerprint()), Fingerprint()));
    EXPECT_EQ(OpenHandbookIndex(content, Fingerprint())->Directory(),
              CachedIndexDirectory(Fingerprint()));
    ASSERT_TRUE(BuildIndexInPlace(Database(), ShippedIndexDirectory(content), Fingerprint()));
    EXPECT_EQ(OpenHandbookIndex(content, Fingerprint())->Directory(), content / "search");
    EXPECT_FALSE(OpenHandbookIndex(content, ""));
    unsetenv("XDG_CACHE_HOME");
}

TEST_F(IndexStoreTest, NotesAreFoundUntilDeleted) {
    SampleSearch& sample = SampleSearch::Get();
    PageDirectory pages;
    pages.Build(Database());
    const int notesField = *pages.Find(PageDirectory::kNotes) + 1;
    NoteList list(dir_.Path());
    list.PrepareNewNote(1);
    ASSERT_EQ(list.SaveNote("Ward round", "Ask about the quinupristin levels"),
              NoteList::SaveResult::Stored);
    list.PrepareNewNote(1);
    ASSERT_EQ(list.SaveNote("Clinic", "vancomycin trough"), NoteList::SaveResult::Stored);

    NotesIndex notes;
    sample.Engine().SetNotes(&notes);
    NoteList reader(dir_.Path(), LocalStoreFileSystem(), RecordStore::Access::ReadOnly);
    notes.Update(NoteDocuments(reader, notesField));
    const SearchAnswer answer = sample.Find("quinupristin");
    ASSERT_EQ(answer.hits.size(), 1u);
    EXPECT_EQ(answer.hits[0].kind, DocumentKind::Note);
    EXPECT_EQ(answer.hits[0].link, MakeLinkAddress(notesField, 1));
    EXPECT_EQ(answer.hits[0].title, "Ward round");
    EXPECT_EQ(Bracketed(answer.hits[0].snippet), "Ask about the [quinupristin] levels");
    // Notes and the handbook are searched together.
    const SearchAnswer both = sample.Find("vancomycin trough", 50);
    EXPECT_TRUE(std::ranges::any_of(both.hits, [&](const SearchHit& hit) {
        return hit.kind == DocumentKind::Note && hit.link == MakeLinkAddress(notesField, 2);
    }));
    // A phrase is held by the note that says it, in its order.
    EXPECT_EQ(sample.Find("\"about the quinupristin\"").hits.size(), 1u);
    EXPECT_TRUE(sample.Find("\"quinupristin about\"").hits.empty());

    list.DeleteChecked([](int row) { return row == 0; });
    NoteList after(dir_.Path(), LocalStoreFileSystem(), RecordStore::Access::ReadOnly);
    notes.Update(NoteDocuments(after, notesField));
    EXPECT_TRUE(sample.Find("quinupristin").hits.empty());
    sample.Engine().SetNotes(nullptr);
}

}  // namespace
}  // namespace vg
