#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "userdata/FaultyStoreFileSystem.h"
#include "userdata/RecordStore.h"

namespace vg {
namespace {

using Fault = test::FaultyStoreFileSystem::Fault;
using Records = std::vector<std::string>;

// One change of a store and what it does to the records when it succeeds.
struct Step {
    const char* name;
    std::function<int(RecordStore&)> run;
    std::function<void(Records&)> apply;
};

// A session of a bookmark list: it opens the store the earlier session left, changes it in
// every way there is and compacts it at the end, twice over.
std::vector<Step> Session() {
    auto add = [](std::string bytes) {
        return Step{"add", [bytes](RecordStore& s) { return s.AddRecord(bytes); },
                    [bytes](Records& r) { r.push_back(bytes); }};
    };
    auto update = [](int index, std::string bytes) {
        return Step{"update", [=](RecordStore& s) { return s.UpdateRecord(index, bytes); },
                    [=](Records& r) { r[index] = bytes; }};
    };
    auto erase = [](int first, int last) {
        return Step{"delete", [=](RecordStore& s) { return s.DeleteRecords(first, last); },
                    [=](Records& r) { r.erase(r.begin() + first, r.begin() + last + 1); }};
    };
    const Step compact{"compact", [](RecordStore& s) { return s.Compact(); }, [](Records&) {}};
    return {add("fourth record"),
            update(0, "first, changed"),
            erase(1, 1),
            compact,
            add(std::string(300, 'x')),
            update(2, ""),
            erase(0, 1),
            compact};
}

const Records kEarlierSession = {"first", "second", "third"};

Records ReadAll(const RecordStore& store) {
    Records records;
    for (int i = 0; i < store.RecordCount(); ++i) {
        std::string bytes(static_cast<std::size_t>(store.RecordLength(i)), '\0');
        store.ReadRecord(bytes, i, 0, 0);
        records.push_back(bytes);
    }
    return records;
}

class RecordStoreFaultTest : public ::testing::Test {
  protected:
    std::filesystem::path IndexPath() const { return dir_ / "bookmarks.vsi"; }
    std::filesystem::path DataPath() const { return dir_ / "bookmarks.vsd"; }

    // The store of an earlier session whose data file holds dead bytes.
    void WriteEarlierSession() {
        std::filesystem::remove_all(dir_.Path());
        std::filesystem::create_directories(dir_.Path());
        RecordStore store = Open();
        store.AddRecord("dead");
        for (const std::string& record : kEarlierSession) store.AddRecord(record);
        store.DeleteRecords(0);
    }

    // Runs the session on a file system with the fault and returns the records that it was
    // told were kept; `running` gets them with the step the fault stopped applied, too.
    Records RunSession(test::FaultyStoreFileSystem& files, Records& running) {
        Records kept = kEarlierSession;
        RecordStore store(IndexPath(), DataPath(), RecordStore::Access::ReadWrite, files);
        running = kept;
        for (const Step& step : Session()) {
            running = kept;
            step.apply(running);
            const int result = store.Failed() ? -1 : step.run(store);
            if (files.Killed()) return kept;
            if (result == 0) {
                kept = running;
            } else if (!store.Failed()) {
                EXPECT_EQ(ReadAll(store), kept) << step.name << " failed but changed the store";
            }
        }
        running = kept;
        return kept;
    }

    // A store on files that are not synced, which would only slow the campaign down.
    RecordStore Open() {
        return RecordStore(IndexPath(), DataPath(), RecordStore::Access::ReadWrite, unsynced_);
    }

    test::TempDir dir_;
    test::FaultyStoreFileSystem unsynced_;
};

TEST_F(RecordStoreFaultTest, NoFailedFileCallLosesOrChangesARecord) {
    WriteEarlierSession();
    test::FaultyStoreFileSystem counter;
    Records running;
    const Records whole = RunSession(counter, running);
    ASSERT_EQ(whole, (Records{"", std::string(300, 'x')}));

    for (int at = 1; at <= counter.Calls(); ++at) {
        SCOPED_TRACE(testing::Message() << "call " << at << " of " << counter.Calls() << " fails");
        WriteEarlierSession();
        test::FaultyStoreFileSystem files(Fault::Fail, at);
        const Records kept = RunSession(files, running);
        RecordStore reopened = Open();
        ASSERT_FALSE(reopened.Failed());
        EXPECT_EQ(ReadAll(reopened), kept);
        EXPECT_EQ(reopened.AddRecord("next"), 0);
    }
}

TEST_F(RecordStoreFaultTest, AKillAtAnyFileCallLeavesTheStoreBeforeOrAfterTheChange) {
    WriteEarlierSession();
    test::FaultyStoreFileSystem counter;
    Records running;
    RunSession(counter, running);

    for (int at = 1; at <= counter.Calls(); ++at) {
        SCOPED_TRACE(testing::Message() << "killed at call " << at << " of " << counter.Calls());
        WriteEarlierSession();
        test::FaultyStoreFileSystem files(Fault::Kill, at);
        const Records kept = RunSession(files, running);
        RecordStore reopened = Open();
        ASSERT_FALSE(reopened.Failed());
        const Records found = ReadAll(reopened);
        EXPECT_TRUE(found == kept || found == running) << "found " << testing::PrintToString(found)
                                                       << ", kept " << testing::PrintToString(kept);
        EXPECT_EQ(reopened.AddRecord("next"), 0);
        EXPECT_EQ(reopened.Compact(), 0);
        RecordStore again = Open();
        Records expected = found;
        expected.push_back("next");
        EXPECT_EQ(ReadAll(again), expected);
    }
}

}  // namespace
}  // namespace vg
