#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "userdata/FaultyStoreFileSystem.h"
#include "userdata/RecordStore.h"
#include "userdata/StoreOperation.h"

namespace vg {
namespace {

using Fault = test::FaultyStoreFileSystem::Fault;
using test::Records;

// A session of a bookmark list: it opens the store the earlier session left, changes it in
// every way there is and compacts it at the end, twice over.
std::vector<test::StoreOperation> Session() {
    using Kind = test::StoreOperation::Kind;
    return {{Kind::Add, 0, 0, "fourth record"},
            {Kind::Update, 0, 0, "first, changed"},
            {Kind::Delete, 1, 1, {}},
            {Kind::Compact, 0, 0, {}},
            {Kind::Add, 0, 0, std::string(300, 'x')},
            {Kind::Update, 2, 2, ""},
            {Kind::Delete, 0, 1, {}},
            {Kind::Compact, 0, 0, {}}};
}

const Records kEarlierSession = {"first", "second", "third"};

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
        const std::vector<test::StoreOperation> session = Session();
        for (std::size_t step = 0; step < session.size(); ++step) {
            running = kept;
            session[step].Apply(running);
            const int result = store.Failed() ? -1 : session[step].Run(store);
            if (files.Killed()) return kept;
            if (result == 0) {
                kept = running;
            } else if (!store.Failed()) {
                EXPECT_EQ(test::ReadAllRecords(store), kept)
                    << "step " << step << " failed but changed the store";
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
        EXPECT_EQ(test::ReadAllRecords(reopened), kept);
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
        const Records found = test::ReadAllRecords(reopened);
        EXPECT_TRUE(found == kept || found == running) << "found " << testing::PrintToString(found)
                                                       << ", kept " << testing::PrintToString(kept);
        EXPECT_EQ(reopened.AddRecord("next"), 0);
        EXPECT_EQ(reopened.Compact(), 0);
        RecordStore again = Open();
        Records expected = found;
        expected.push_back("next");
        EXPECT_EQ(test::ReadAllRecords(again), expected);
    }
}

}  // namespace
}  // namespace vg
