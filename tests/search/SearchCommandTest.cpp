#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "cli/VgtoolRun.h"
#include "search/SearchFixture.h"
#include "support/TempDir.h"
#include "userdata/NoteList.h"

namespace vg {
namespace {

using test::Vgtool;

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class SearchCommandTest : public ::testing::Test {
  protected:
    void SetUp() override { setenv("XDG_CACHE_HOME", (cache_ / "").c_str(), 1); }
    void TearDown() override { unsetenv("XDG_CACHE_HOME"); }

    test::Outcome Search(std::vector<std::string> args) {
        args.insert(args.begin(), {"--content", test::SampleContentDirectory().string(), "search"});
        return Vgtool(args);
    }

    test::TempDir cache_;
};

TEST_F(SearchCommandTest, PrintsRankedResultsWithLinksTitlesAndMarkedSnippets) {
    const test::Outcome found = Search({"vancomycin", "--limit", "5"});
    ASSERT_EQ(found.status, 0) << found.err;
    const std::vector<std::string> lines = Lines(found.out);
    ASSERT_EQ(lines.size(), 5u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> fields = Fields(lines[i]);
        ASSERT_EQ(fields.size(), 4u) << lines[i];
        EXPECT_EQ(fields[0], std::to_string(i + 1));
        EXPECT_EQ(fields[1].front(), 'L') << lines[i];
        EXPECT_FALSE(fields[2].empty()) << lines[i];
        EXPECT_NE(fields[3].find("ancomycin]"), std::string::npos) << lines[i];
    }
    // The link opens with vgtool page or record, as the kind says.
    const std::string link = Fields(lines[0])[1];
    const test::Outcome page =
        Vgtool({"--content", test::SampleContentDirectory().string(), "page", link});
    const test::Outcome record =
        Vgtool({"--content", test::SampleContentDirectory().string(), "record", link});
    EXPECT_TRUE(page.status == 0 || record.status == 0) << link;
    // Built once into the cache, for the content's fingerprint.
    EXPECT_TRUE(std::filesystem::exists(cache_ / "VantrelGuide" / "search" /
                                        test::SampleSearch::Get().Fingerprint()));
}

TEST_F(SearchCommandTest, NothingFoundIsStatusOneWithASuggestion) {
    const test::Outcome misspelt = Search({"vancomicin"});
    EXPECT_EQ(misspelt.status, 1);
    EXPECT_EQ(misspelt.out, "suggestion\tvancomycin\n");
    const test::Outcome nothing = Search({"zzzqqqxxx"});
    EXPECT_EQ(nothing.status, 1);
    EXPECT_EQ(nothing.out, "");
}

TEST_F(SearchCommandTest, WrongUsageIsStatus64) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"a", "b"}, {"a", "--limit", "0"}, {"a", "--limit", "x"}, {"--limit", "3"}}) {
        const test::Outcome outcome = Search(args);
        EXPECT_EQ(outcome.status, 64) << (args.empty() ? "" : args[0]);
        EXPECT_FALSE(outcome.err.empty());
    }
    EXPECT_EQ(Search({"x", "--notes", (cache_ / "none").string()}).status, 1);
}

TEST_F(SearchCommandTest, NotesAreSearchedWithTheHandbook) {
    const std::filesystem::path notes = cache_ / "notes";
    {
        NoteList list(notes);
        list.PrepareNewNote(1);
        ASSERT_EQ(list.SaveNote("Night shift", "call microbiology about quinupristin"),
                  NoteList::SaveResult::Stored);
    }
    const test::Outcome found = Search({"quinupristin", "--notes", notes.string()});
    ASSERT_EQ(found.status, 0) << found.err;
    const std::vector<std::string> fields = Fields(Lines(found.out).at(0));
    EXPECT_EQ(fields[2], "Night shift");
    EXPECT_EQ(fields[3], "call microbiology about [quinupristin]");
    EXPECT_EQ(Search({"quinupristin"}).status, 1);
}

TEST_F(SearchCommandTest, AShippedIndexIsUsedAsItIs) {
    test::TempDir out;
    const test::Outcome built = Vgtool({"--content", test::SampleContentDirectory().string(),
                                        "search-index", out.Path().string()});
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_NE(built.out.find(" places, "), std::string::npos) << built.out;
    EXPECT_TRUE(std::filesystem::exists(out / "search" / "postlist.glass"));
    // The publisher's copy beside the content files serves the search; no cache is built.
    for (const char* name : {"Struct.pdb", "Data.pdb", "Strings.pdb"})
        std::filesystem::copy_file(test::SampleContentDirectory() / name, out / name);
    const test::Outcome found =
        Vgtool({"--content", out.Path().string(), "search", "pneumonia", "--limit", "1"});
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_FALSE(std::filesystem::exists(cache_ / "VantrelGuide"));
    EXPECT_EQ(Vgtool({"search-index", "--help"}).status, 0);
}

}  // namespace
}  // namespace vg
