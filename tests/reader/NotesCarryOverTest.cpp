#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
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
    void SetUp() override {
        fs::create_directories(previous_);
        fs::create_directories(current_);
        std::ofstream(dir_ / "registry.ini")
            << "[" << kPreviousEditionKey << "]\nInstallDir=" << previous_.string() << "\n["
            << kThisEditionKey << "]\nInstallDir=" << current_.string() << "\n";
    }

    void CarryOver() const { CarryNotesOver(Registry(dir_ / "registry.ini")); }

    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::set<std::string> CurrentFiles() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(current_))
            names.insert(entry.path().filename().string());
        return names;
    }

    test::TempDir dir_;
    const fs::path previous_ = dir_ / "2005";
    const fs::path current_ = dir_ / "2006";
};

TEST_F(NotesCarryOverTest, CopiesCompleteFilesAndLeavesNothingElse) {
    const std::string data(100000, 'd');
    std::ofstream(previous_ / "notes.vsd", std::ios::binary) << data;
    std::ofstream(previous_ / "notes.vsi", std::ios::binary) << "index";
    CarryOver();
    EXPECT_EQ(Read(current_ / "notes.vsd"), data);
    EXPECT_EQ(Read(current_ / "notes.vsi"), "index");
    EXPECT_EQ(CurrentFiles(), (std::set<std::string>{"notes.vsd", "notes.vsi"}));
}

TEST_F(NotesCarryOverTest, ACopyKilledHalfwayIsMadeAgainNextStart) {
    const std::string data(100000, 'd');
    std::ofstream(previous_ / "notes.vsd", std::ios::binary) << data;
    std::ofstream(previous_ / "notes.vsi", std::ios::binary) << "index";

    // A start killed in the middle of copying: the file-size limit ends the copy with SIGXFSZ
    // after its first kilobytes.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit noCore = {0, 0};
        const rlimit smallFiles = {4096, 4096};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setrlimit(RLIMIT_FSIZE, &smallFiles);
        std::signal(SIGXFSZ, SIG_DFL);
        CarryOver();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_FALSE(fs::exists(current_ / "notes.vsd"));  // no half file under the notes' name

    CarryOver();
    EXPECT_EQ(Read(current_ / "notes.vsd"), data);
    EXPECT_EQ(Read(current_ / "notes.vsi"), "index");
}

}  // namespace
}  // namespace vg
