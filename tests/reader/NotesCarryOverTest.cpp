/*
 * Checks on real files how the previous edition's notes, a data file and its index, are carried
 * into this edition's notes directory. The fixture writes a registry file that names both
 * installation directories, and CarryOver reads it afresh, so calling it again acts like the next
 * program start. One test makes a plain copy, one kills the copy halfway, and one goes through a
 * table of files already present. The results are judged by file contents and by what else is left
 * in the directory.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "platform/Registry.h"
#include "reader/NotesCarryOver.h"
#include "support/TempDir.h"

namespace vg {
namespace {

namespace fs = std::filesystem;

// Two editions' installation directories, named in the registry file.
class NotesCarryOverTest : public ::testing::Test {
  protected:
    // Creates both installation directories but not notes_, so the carry-over has to make that one
    // itself.
    void SetUp() override {
        fs::create_directories(previous_);
        fs::create_directories(current_);
        std::ofstream(dir_ / "registry.ini")
            << "[" << kPreviousEditionKey << "]\nInstallDir=" << previous_.string() << "\n["
            << kThisEditionKey << "]\nInstallDir=" << current_.string() << "\n";
    }

    void CarryOver() const { CarryNotesOver(Registry(dir_ / "registry.ini"), notes_); }

    // A file that cannot be opened reads as an empty string, so a caller that must tell missing
    // from empty has to check for existence first.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::set<std::string> NoteFiles() const {
        std::set<std::string> names;
        // The iterator throws if notes_ does not exist, so the directory must be there before this
        // is called.
        for (const auto& entry : fs::directory_iterator(notes_))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Must stay above the paths, which are built from it: members are initialized in the order
    // they are declared.
    test::TempDir dir_;
    const fs::path previous_ = dir_ / "2005";
    const fs::path current_ = dir_ / "2006";
    // Where this edition keeps its notes; made by the carry-over when missing.
    const fs::path notes_ = dir_ / "user" / "notes";
};

TEST_F(NotesCarryOverTest, CopiesCompleteFilesAndLeavesNothingElse) {
    const std::string data(100000, 'd');
    std::ofstream(previous_ / "notes.vsd", std::ios::binary) << data;
    std::ofstream(previous_ / "notes.vsi", std::ios::binary) << "index";
    CarryOver();
    EXPECT_EQ(Read(notes_ / "notes.vsd"), data);
    EXPECT_EQ(Read(notes_ / "notes.vsi"), "index");
    EXPECT_EQ(NoteFiles(), (std::set<std::string>{"notes.vsd", "notes.vsi"}));
}

TEST_F(NotesCarryOverTest, ACopyKilledHalfwayIsMadeAgainNextStart) {
    // Far more than the 4096 bytes the child may write to one file, so its copy of the data cannot
    // be completed.
    const std::string data(100000, 'd');
    std::ofstream(previous_ / "notes.vsd", std::ios::binary) << data;
    std::ofstream(previous_ / "notes.vsi", std::ios::binary) << "index";

    // A start killed in the middle of copying: the file-size limit ends the copy with SIGXFSZ
    // after its first kilobytes.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SIGXFSZ normally writes a core dump, and a limit of 0 prevents that.
        const rlimit noCore = {0, 0};
        // The limits are set in the child alone, so the second carry-over in the parent can write
        // files of full size.
        const rlimit smallFiles = {4096, 4096};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setrlimit(RLIMIT_FSIZE, &smallFiles);
        // The default action ends the process. If the signal were ignored, the write would merely
        // fail with an error and the copy would not be cut off by a kill.
        std::signal(SIGXFSZ, SIG_DFL);
        // Should this return, _exit ends the child without running destructors or exit handlers
        // inherited from the parent, and the signal check below fails.
        CarryOver();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Confirms that the file-size limit ended the child, so the checks that follow really concern
    // an interrupted copy.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_FALSE(fs::exists(notes_ / "notes.vsd"));  // no half file under the notes' name

    // Whatever the killed run left behind must not stop this one from producing the whole pair.
    CarryOver();
    EXPECT_EQ(Read(notes_ / "notes.vsd"), data);
    EXPECT_EQ(Read(notes_ / "notes.vsi"), "index");
}

// What this edition already holds decides: a pair is carried whole into a directory without
// notes, or not at all, and never mixed with this edition's own files.
TEST_F(NotesCarryOverTest, CarriesAWholePairOnlyWhereThisEditionHasNoNotes) {
    // An empty optional means that the file does not exist, before or after the carry-over.
    struct Case {
        const char* name;
        std::optional<std::string> previousIndex;
        std::optional<std::string> dataHere;
        std::optional<std::string> indexHere;
        std::optional<std::string> dataAfter;
        std::optional<std::string> indexAfter;
    };
    const std::string old = "old data";
    // Data without an index is completed only if it equals the old data: "own data" stays alone,
    // whereas a copy of "old data" gets the old index beside it. Without a previous index nothing
    // is carried, since there is no whole pair.
    const Case cases[] = {
        {"nothing here", "old index", {}, {}, old, "old index"},
        {"this edition's index alone", "old index", {}, "own index", {}, "own index"},
        {"this edition's data alone", "old index", "own data", {}, "own data", {}},
        {"both of this edition's", "old index", "own data", "own index", "own data", "own index"},
        // A carry-over cut short after its data file is finished.
        {"the carried data alone", "old index", old, {}, old, "old index"},
        {"the previous index missing", {}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both directories are emptied so that no case finds files from the one before.
        fs::remove_all(previous_);
        fs::remove_all(notes_);
        fs::create_directories(previous_);
        std::ofstream(previous_ / "notes.vsd", std::ios::binary) << old;
        if (c.previousIndex) std::ofstream(previous_ / "notes.vsi") << *c.previousIndex;
        // The directory is made only for cases that put a file in it; in the others the carry-over
        // meets a missing one.
        if (c.dataHere || c.indexHere) fs::create_directories(notes_);
        if (c.dataHere) std::ofstream(notes_ / "notes.vsd") << *c.dataHere;
        if (c.indexHere) std::ofstream(notes_ / "notes.vsi") << *c.indexHere;

        CarryOver();
        auto contents = [](const fs::path& file) -> std::optional<std::string> {
            if (!fs::exists(file)) return std::nullopt;
            return Read(file);
        };
        EXPECT_EQ(contents(notes_ / "notes.vsd"), c.dataAfter);
        EXPECT_EQ(contents(notes_ / "notes.vsi"), c.indexAfter);
        // Where nothing was carried the directory may not exist, and listing it would throw.
        // Otherwise it may hold at most the data file and the index.
        if (fs::exists(notes_)) {
            EXPECT_LE(NoteFiles().size(), 2u);  // no temporary file left
        }
    }
}

}  // namespace
}  // namespace vg
