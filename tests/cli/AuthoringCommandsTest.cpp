#include <gtest/gtest.h>

#include <sstream>

#include "authoring/SourceFixture.h"
#include "cli/VgtoolRun.h"

namespace vg {
namespace {

using test::Outcome;
using test::Vgtool;

TEST(AuthoringCommands, PackUnpackAndCheckReportWhatTheyDid) {
    test::SourceFixture source;
    test::TempDir work;
    std::string content = (work / "content").string();

    Outcome pack = Vgtool({"pack", source.Path().string(), content});
    EXPECT_EQ(pack.status, 0) << pack.err;
    // The counts follow from the fixture: the pages Credits, Agents and Figures, with two tables
    // on Agents and one on each of the others.
    EXPECT_EQ(pack.out, "packed 3 pages, 4 tables and 1 figures into " + content + "\n");

    Outcome unpack = Vgtool({"unpack", content, (work / "source").string()});
    EXPECT_EQ(unpack.status, 0) << unpack.err;
    EXPECT_EQ(unpack.out,
              "unpacked 3 pages, 4 tables and 1 figures into " + (work / "source").string() + "\n");
    EXPECT_TRUE(std::filesystem::exists(work / "source" / "handbook.json"));
    // The figure comes back under its source name, so the name survives packing.
    EXPECT_TRUE(std::filesystem::exists(work / "source" / "figures" / "dot.png"));

    // The fixture lacks the tables the reader opens by name: one line each, status 1.
    Outcome check = Vgtool({"check", content});
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find("no table named Index_01, which the reader opens by name"),
              std::string::npos)
        << check.out;
    EXPECT_NE(check.err.find("vgtool check: "), std::string::npos);
    // The content directory may be given as an argument or through --content, and both must lead
    // to the same report.
    Outcome fromOption = Vgtool({"--content", content, "check"});
    EXPECT_EQ(fromOption.out, check.out);
}

TEST(AuthoringCommands, RefusalsHaveClearMessagesAndStatuses) {
    test::SourceFixture source;
    test::TempDir work;
    std::string missing = (work / "missing").string();

    // Pack and unpack need two directories and check takes at most one, so these stop at the
    // argument count, before the missing directory matters.
    EXPECT_EQ(Vgtool({"pack", source.Path().string()}).status, 64);
    EXPECT_EQ(Vgtool({"check", "a", "b"}).status, 64);
    EXPECT_EQ(Vgtool({"unpack", missing}).status, 64);

    Outcome nothing = Vgtool({"check", missing});
    EXPECT_EQ(nothing.status, 2);
    EXPECT_EQ(nothing.err, "Database files are missing or damaged.\n");
    EXPECT_EQ(Vgtool({"unpack", missing, (work / "out").string()}).status, 2);

    // Valid content is needed here; otherwise the unpack below would fail with status 2 before its
    // target directory is judged.
    ASSERT_EQ(Vgtool({"pack", source.Path().string(), (work / "content").string()}).status, 0);
    // The target is the fixture's own source directory, which already holds files and must not be
    // overwritten.
    Outcome occupied = Vgtool({"unpack", (work / "content").string(), source.Path().string()});
    EXPECT_EQ(occupied.status, 1);
    EXPECT_EQ(occupied.err, "vgtool unpack: " + source.Path().string() +
                                " exists and is not an empty directory\n");

    Outcome noSource = Vgtool({"pack", missing, (work / "content2").string()});
    EXPECT_EQ(noSource.status, 1);
    EXPECT_EQ(noSource.err, "vgtool pack: " + (work / "missing" / "handbook.json").string() +
                                ": cannot read the file\n");
}

// A store that lost its figures is not a handbook without figures: unpacking refuses it (status
// 2, nothing written) instead of writing a source that has none.
TEST(AuthoringCommands, UnpackRefusesAnEmptyOrUnreadableImageStore) {
    test::SourceFixture source;
    test::TempDir work;
    struct Case {
        const char* what;
        void (*damage)(const std::filesystem::path& content);
        const char* message;
    };
    const Case cases[] = {
        {"empty",
         [](const std::filesystem::path& content) {
             std::filesystem::resize_file(content / "VantrelGuide.vsi", 0);
             std::filesystem::resize_file(content / "VantrelGuide.vsd", 0);
         },
         " is empty, but the figure pages name 1 figure\n"},
        {"unreadable",
         [](const std::filesystem::path& content) {
             std::filesystem::remove(content / "VantrelGuide.vsd");
             std::filesystem::create_directory(content / "VantrelGuide.vsd");
         },
         " is missing or unreadable\n"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path content = work / c.what;
        ASSERT_EQ(Vgtool({"pack", source.Path().string(), content.string()}).status, 0);
        c.damage(content);
        const std::filesystem::path out = work / (std::string(c.what) + "-source");
        Outcome unpack = Vgtool({"unpack", content.string(), out.string()});
        EXPECT_EQ(unpack.status, 2) << c.what;
        EXPECT_EQ(unpack.err,
                  "Database files are missing or damaged.\nvgtool unpack: the image "
                  "store VantrelGuide.vsi / VantrelGuide.vsd in " +
                      content.string() + c.message)
            << c.what;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.what;
    }
}

TEST(AuthoringCommands, HelpListsThem) {
    Outcome help = Vgtool({"--help"});
    for (const char* usage :
         {"pack SOURCE_DIR OUT_DIR", "unpack CONTENT_DIR SOURCE_DIR", "check [CONTENT_DIR]"})
        EXPECT_NE(help.out.find(usage), std::string::npos) << usage;
}

}  // namespace
}  // namespace vg
