#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "userdata/FaultyStoreFileSystem.h"
#include "userdata/StoreOperation.h"

extern char** environ;

namespace vg {
namespace {

using test::Records;

// Runs the store writer with the arguments and returns its wait status. With `beforeKill`, the
// writer is killed with SIGKILL once that returns.
int RunWriter(std::vector<std::string> arguments, const std::function<void()>& beforeKill = {}) {
    std::string program = VG_STORE_CRASH_WRITER;
    std::vector<char*> argv{program.data()};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    if (beforeKill) {
        beforeKill();
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

bool Killed(int status) {
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

class RecordStoreKillTest : public ::testing::Test {
  protected:
    // A directory with no store, or with the store an earlier session left: the records behind
    // dead bytes.
    void Prepare(const std::optional<Records>& records) {
        std::filesystem::remove_all(dir_.Path());
        std::filesystem::create_directories(dir_.Path());
        if (!records) return;
        RecordStore store = test::OpenTestStore(dir_.Path(), unsynced_);
        store.AddRecord("dead");
        for (const std::string& record : *records) store.AddRecord(record);
        store.DeleteRecords(0);
    }

    // Opens the store the writer left, which must hold `before` or `after` exactly and take the
    // next record; returns what it holds then.
    Records Reopen(const Records& before, const Records& after) {
        Records found;
        {
            RecordStore store = test::OpenTestStore(dir_.Path(), unsynced_);
            EXPECT_FALSE(store.Failed());
            found = test::ReadAllRecords(store);
            EXPECT_TRUE(found == before || found == after)
                << "found " << testing::PrintToString(found) << "\nbefore "
                << testing::PrintToString(before) << "\nafter " << testing::PrintToString(after);
            EXPECT_EQ(store.AddRecord("next"), 0);
        }
        found.push_back("next");
        RecordStore again = test::OpenTestStore(dir_.Path(), unsynced_);
        EXPECT_EQ(test::ReadAllRecords(again), found);
        return found;
    }

    test::TempDir dir_;
    // Syncs are not needed against a killed program, and only slow the tests down.
    test::FaultyStoreFileSystem unsynced_;
};

// The writer dies at its k-th file call, for every k until it completes the operation.
TEST_F(RecordStoreKillTest, AnOperationKilledAtAnyFileCallIsKeptWhollyOrNotAtAll) {
    const Records earlier = {"first", "second", std::string(300, '3')};
    for (const char* name : {"create", "add", "update", "delete", "compact"}) {
        SCOPED_TRACE(name);
        const std::optional<test::StoreOperation> operation = test::NamedOperation(name);
        const std::optional<Records> prepared =
            operation ? std::optional<Records>(earlier) : std::nullopt;
        const Records before = prepared.value_or(Records{});
        Records after = before;
        if (operation) operation->Apply(after);

        bool completed = false;
        for (int k = 1; k <= 300 && !completed; ++k) {
            SCOPED_TRACE(testing::Message() << "killed at file call " << k);
            Prepare(prepared);
            const int status = RunWriter({dir_.Path().string(), name, std::to_string(k)});
            completed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            ASSERT_TRUE(completed || Killed(status)) << "wait status " << status;
            const Records found = Reopen(before, after);
            if (completed) {
                EXPECT_EQ(found.size(), after.size() + 1) << "completed, not kept";
            }
        }
        EXPECT_TRUE(completed);
    }
}

// A store found damaged is repaired as it opens: its files are copied aside, then written anew.
// The writer dies at each file call of that; every byte of the damaged files is on the disk
// after each death, and the next opening shows the same readable records and leaves a clean
// store.
TEST_F(RecordStoreKillTest, ARepairKilledAtAnyFileCallLosesNoByte) {
    const Records earlier = {"first", "second", std::string(300, '3')};
    bool completed = false;
    for (int k = 1; k <= 200 && !completed; ++k) {
        SCOPED_TRACE(testing::Message() << "killed at file call " << k);
        // Dead bytes at the start of the data file, and an index cut inside its last entry.
        Prepare(earlier);
        const std::filesystem::path index = dir_ / "store.vsi";
        std::filesystem::resize_file(index, std::filesystem::file_size(index) - 3);
        std::map<std::string, std::string> damaged;
        for (const char* name : {"store.vsi", "store.vsd"})
            damaged[name] = test::ReadFile(dir_ / name);

        const int status = RunWriter({dir_.Path().string(), "create", std::to_string(k)});
        completed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ASSERT_TRUE(completed || Killed(status)) << "wait status " << status;
        for (const auto& [name, bytes] : damaged) {
            bool kept = false;
            for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
                kept = kept || test::ReadFile(entry.path()) == bytes;
            EXPECT_TRUE(kept) << name << " is lost";
        }
        const Records readable = {"first", "second"};
        Reopen(readable, readable);
        RecordStore again = test::OpenTestStore(dir_.Path(), unsynced_);
        EXPECT_FALSE(again.Damage().Any());
    }
    EXPECT_TRUE(completed);
}

// A writer running random operations is killed at random moments; each time, the store holds
// every operation it logged as returned, and the one in flight wholly or not at all.
TEST_F(RecordStoreKillTest, ARandomWriterKilledAtRandomMomentsKeepsWhatItWasToldWasKept) {
    Prepare(std::nullopt);
    const std::filesystem::path log = dir_ / "returned.log";
    Records records;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(testing::Message() << "random session " << seed);
        std::mt19937 random(seed);
        const auto delay = std::chrono::microseconds(random() % 30000);
        std::filesystem::remove(log);
        // The writer makes its log as it starts; the moment of the kill is counted from there,
        // so that a slow start does not leave the writer no time to work.
        const auto startedThenWaited = [&] {
            for (int wait = 0; wait < 5000 && !std::filesystem::exists(log); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(delay);
        };
        const int status =
            RunWriter({dir_.Path().string(), "random", std::to_string(seed), log.string()},
                      startedThenWaited);
        ASSERT_TRUE(Killed(status)) << "wait status " << status;

        Records kept = records;
        std::ifstream lines(log);
        int returned = 0;
        for (std::string line; std::getline(lines, line); ++returned) {
            ASSERT_EQ(line, std::to_string(returned));
            test::RandomOperation(seed, returned, static_cast<int>(kept.size())).Apply(kept);
        }
        Records running = kept;
        test::RandomOperation(seed, returned, static_cast<int>(kept.size())).Apply(running);
        records = Reopen(kept, running);
    }
}

}  // namespace
}  // namespace vg
