#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "userdata/Crc32.h"
#include "userdata/RecordStore.h"

namespace vg {
namespace {

using test::ReadFile;
using test::WriteFile;

// Goes through the store's own encoder, so the expected bytes carry no assumption here about byte
// order. The string gets its full size first because the encoder writes through a bare pointer.
std::string Entry(std::uint32_t offset, std::uint32_t length) {
    std::string bytes(kRecordIndexEntrySize, '\0');
    EncodeIndexEntry({offset, length}, reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

// The new index of a finished compaction of `data`: the entries, then the entry that proves them.
std::string CompactedIndex(const std::string& entries, const std::string& data) {
    Crc32 crc;
    crc.Add(data);
    crc.Add(entries);
    return entries + Entry(static_cast<std::uint32_t>(data.size()), crc.Value());
}

// With `to` left at 0 the read runs to the record's end. The record must be readable: RecordLength
// gives -1 otherwise, and as a size that makes the string constructor throw.
std::string Read(const RecordStore& store, int index, std::uint32_t from = 0,
                 std::uint32_t to = 0) {
    std::string bytes(static_cast<std::size_t>(store.RecordLength(index)), '\0');
    const int n = store.ReadRecord(bytes, index, from, to);
    // The marker keeps a refusal apart from an empty record, which reads as 0 bytes and gives an
    // empty string.
    return n < 0 ? "<refused>" : bytes.substr(0, n);
}

// Reads in index order, which after updates need not be the order of the bodies in the data file.
// Every entry must be readable, as Read demands.
std::vector<std::string> Records(const RecordStore& store) {
    std::vector<std::string> records;
    for (int i = 0; i < store.RecordCount(); ++i) records.push_back(Read(store, i));
    return records;
}

class RecordStoreTest : public ::testing::Test {
  protected:
    std::filesystem::path IndexPath() const { return dir_ / "notes.vsi"; }
    std::filesystem::path DataPath() const { return dir_ / "notes.vsd"; }
    // Each call builds a new store from the files, so a call made while another store is open
    // shows what that one has put on disk.
    RecordStore Open(RecordStore::Access access = RecordStore::Access::ReadWrite) const {
        return RecordStore(IndexPath(), DataPath(), access);
    }
    // A store holding these records, the first at offset 0, as the files show them.
    void Write(const std::vector<std::string>& records) {
        std::string index, data;
        // The offset is the data size before the body is appended: "zero", "one", "two" give (0,
        // 4), (4, 3) and (7, 3). The store takes no part in this, so tests of reading do not lean
        // on its writing.
        for (const std::string& record : records) {
            index += Entry(data.size(), record.size());
            data += record;
        }
        WriteFile(IndexPath(), index);
        WriteFile(DataPath(), data);
    }

    test::TempDir dir_;
};

TEST_F(RecordStoreTest, AMissingPairIsCreatedEmptyAndKeepsWhatIsAdded) {
    {
        RecordStore store = Open();
        EXPECT_FALSE(store.Failed());
        EXPECT_EQ(store.RecordCount(), 0);
        EXPECT_TRUE(std::filesystem::exists(IndexPath()));
        EXPECT_EQ(ReadFile(DataPath()), "");
        EXPECT_EQ(store.AddRecord("first"), 0);
        EXPECT_EQ(store.AddRecord(""), 0);
        EXPECT_EQ(store.AddRecord("third"), 0);
    }
    // An empty record still gets an entry but takes no bytes, so it and "third" both start at
    // offset 5.
    EXPECT_EQ(ReadFile(IndexPath()), Entry(0, 5) + Entry(5, 0) + Entry(5, 5));
    EXPECT_EQ(ReadFile(DataPath()), "firstthird");
    EXPECT_EQ(Records(Open()), (std::vector<std::string>{"first", "", "third"}));
    // Nothing but the pair is left in the directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 2);
}

// A file with content whose partner is missing cannot be completed without inventing or losing
// records, so the store fails in both modes and refuses each call. Contrast the lone empty file in
// the next test.
TEST_F(RecordStoreTest, OneFileAloneFailsTheStoreAndIsLeftAsItWas) {
    struct Case {
        const char* name;
        bool index;
        std::string bytes;
    };
    for (const Case& c :
         {Case{"index alone", true, Entry(0, 3)}, Case{"data alone", false, "abc"}}) {
        SCOPED_TRACE(c.name);
        // The case before leaves its file behind, and it would make a complete pair with this one.
        std::filesystem::remove(IndexPath());
        std::filesystem::remove(DataPath());
        const std::filesystem::path present = c.index ? IndexPath() : DataPath();
        const std::filesystem::path missing = c.index ? DataPath() : IndexPath();
        WriteFile(present, c.bytes);
        for (auto access : {RecordStore::Access::ReadWrite, RecordStore::Access::ReadOnly}) {
            RecordStore store = Open(access);
            EXPECT_TRUE(store.Failed());
            EXPECT_EQ(store.RecordCount(), 0);
            EXPECT_EQ(store.AddRecord("x"), -1);
            EXPECT_EQ(store.Compact(), -1);
            EXPECT_EQ(store.RecordLength(0), -1);
        }
        // Checked after both modes have run, so neither a writable nor a read-only open may have
        // touched the file or made its partner.
        EXPECT_EQ(ReadFile(present), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(missing));
    }
}

// A lone empty file holds no records, so creating the other one loses nothing. This is the state
// of a creation stopped between its two files.
TEST_F(RecordStoreTest, AnEmptyFileAloneIsACreationToFinish) {
    for (const bool index : {false, true}) {
        SCOPED_TRACE(index ? "empty index alone" : "empty data file alone");
        std::filesystem::remove(IndexPath());
        std::filesystem::remove(DataPath());
        WriteFile(index ? IndexPath() : DataPath(), "");
        {
            RecordStore store = Open(RecordStore::Access::ReadOnly);
            EXPECT_FALSE(store.Failed());
            EXPECT_EQ(store.RecordCount(), 0);
        }
        // The two differ only if exactly one file exists, so the read-only open has neither made
        // the partner nor removed the lone file.
        EXPECT_NE(std::filesystem::exists(IndexPath()), std::filesystem::exists(DataPath()))
            << "read-only finishes nothing";
        RecordStore store = Open();
        EXPECT_FALSE(store.Failed());
        EXPECT_EQ(store.AddRecord("kept"), 0);
        EXPECT_EQ(Records(Open()), std::vector<std::string>{"kept"});
    }
}

TEST_F(RecordStoreTest, ReadOnlyReadsACompactionDoneOnTheDiskAndRenamesNothing) {
    // The compaction of {"old", "one", "two"} after "old" was deleted, stopped before its new
    // index was renamed into place: once with its data file still beside, once already moved.
    for (const bool dataMoved : {false, true}) {
        SCOPED_TRACE(dataMoved ? "data file in place" : "data file beside");
        const std::filesystem::path newIndex = IndexPath().string() + ".new";
        const std::filesystem::path newData = DataPath().string() + ".new";
        std::filesystem::remove(newData);
        WriteFile(IndexPath(), Entry(3, 3) + Entry(6, 3));
        WriteFile(dataMoved ? DataPath() : newData, "onetwo");
        if (!dataMoved) WriteFile(DataPath(), "oldonetwo");
        WriteFile(newIndex, CompactedIndex(Entry(0, 3) + Entry(3, 3), "onetwo"));

        const RecordStore store = Open(RecordStore::Access::ReadOnly);
        EXPECT_EQ(Records(store), (std::vector<std::string>{"one", "two"}));
        EXPECT_FALSE(store.Damage().Any());
        EXPECT_TRUE(std::filesystem::exists(newIndex));
        EXPECT_EQ(std::filesystem::exists(newData), !dataMoved);
        EXPECT_EQ(ReadFile(IndexPath()), Entry(3, 3) + Entry(6, 3));
    }
}

TEST_F(RecordStoreTest, SomethingThatIsNoRegularFileIsNeverReplaced) {
    std::filesystem::create_directory(IndexPath());
    ASSERT_EQ(::mkfifo(DataPath().c_str(), 0600), 0);
    RecordStore store = Open();
    EXPECT_TRUE(store.Failed());
    EXPECT_TRUE(std::filesystem::is_directory(IndexPath()));
    EXPECT_TRUE(std::filesystem::is_fifo(DataPath()));

    // With the directory gone the FIFO stands alone. It must not pass for the lone empty file of
    // an unfinished creation, or an index would be made next to it.
    std::filesystem::remove(IndexPath());
    EXPECT_TRUE(Open().Failed()) << "a FIFO in place of the data file counts as a file there";
    EXPECT_FALSE(std::filesystem::exists(IndexPath()));
}

// A missing pair is no failure for a reader: it sees an empty store, and both files stay missing.
// On an existing pair all four changing calls return -1 and the bytes stay the same.
TEST_F(RecordStoreTest, ReadOnlyChangesNoFile) {
    {
        RecordStore store = Open(RecordStore::Access::ReadOnly);
        EXPECT_FALSE(store.Failed());
        EXPECT_EQ(store.RecordCount(), 0);
        EXPECT_EQ(store.AddRecord("x"), -1);
    }
    EXPECT_FALSE(std::filesystem::exists(IndexPath()));
    EXPECT_FALSE(std::filesystem::exists(DataPath()));

    Write({"one", "two"});
    RecordStore store = Open(RecordStore::Access::ReadOnly);
    EXPECT_EQ(Records(store), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(store.AddRecord("x"), -1);
    EXPECT_EQ(store.UpdateRecord(0, "x"), -1);
    EXPECT_EQ(store.DeleteRecords(0), -1);
    EXPECT_EQ(store.Compact(), -1);
    EXPECT_EQ(ReadFile(DataPath()), "onetwo");
    EXPECT_EQ(ReadFile(IndexPath()), Entry(0, 3) + Entry(3, 3));
}

TEST_F(RecordStoreTest, AnIncompleteLastEntryIsDroppedByTheNextChange) {
    // Two whole entries of 8 bytes and half of a third: 20 bytes count as 2 records.
    WriteFile(IndexPath(), Entry(0, 2) + Entry(2, 2) + "\x01\x02\x03\x04");
    WriteFile(DataPath(), "aabb");
    RecordStore store = Open();
    EXPECT_EQ(store.RecordCount(), 2);
    // The new entry has to start at byte 16, over the stray bytes. Appended after them it would
    // sit at byte 20, and no reader stepping by 8 would find it.
    ASSERT_EQ(store.AddRecord("cc"), 0);
    EXPECT_EQ(ReadFile(IndexPath()), Entry(0, 2) + Entry(2, 2) + Entry(4, 2));
}

TEST_F(RecordStoreTest, UpdateAppendsAndCompactPacksTheBodiesInOrder) {
    Write({"zero", "one", "two"});
    RecordStore store = Open();
    // The new body goes to the end, at 4 + 3 + 3 = 10, and only entry 0 changes. The four bytes of
    // "zero" stay as dead bytes until compaction.
    ASSERT_EQ(store.UpdateRecord(0, "ZERO!"), 0);
    EXPECT_EQ(ReadFile(DataPath()), "zeroonetwoZERO!");
    EXPECT_EQ(ReadFile(IndexPath()), Entry(10, 5) + Entry(4, 3) + Entry(7, 3));
    // Index 3 equals the record count, so it is one past the last record; an update never adds
    // one.
    EXPECT_EQ(store.UpdateRecord(3, "x"), -1);
    EXPECT_EQ(store.UpdateRecord(-1, "x"), -1);

    // Bodies are laid out in index order, so "ZERO!" moves from offset 10 to 0 and the others
    // follow at 5 and 8. The file shrinks from 15 bytes to 11.
    ASSERT_EQ(store.Compact(), 0);
    EXPECT_EQ(ReadFile(DataPath()), "ZERO!onetwo");
    EXPECT_EQ(ReadFile(IndexPath()), Entry(0, 5) + Entry(5, 3) + Entry(8, 3));
    EXPECT_EQ(Records(store), (std::vector<std::string>{"ZERO!", "one", "two"}));
    ASSERT_EQ(store.AddRecord("after"), 0) << "the store goes on with the compacted data file";
    // Read through a fresh store: a record added to a data file that compaction had replaced would
    // be missing here.
    EXPECT_EQ(Records(Open()), (std::vector<std::string>{"ZERO!", "one", "two", "after"}));
}

// The second set has an empty record in the middle, entry (1, 0), whose offset must survive
// although it owns no bytes. The second call compacts what the first one left.
TEST_F(RecordStoreTest, CompactingACompactStoreChangesNothing) {
    for (const std::vector<std::string>& records :
         {std::vector<std::string>{}, std::vector<std::string>{"a", "", "bcd"}}) {
        Write(records);
        const std::string index = ReadFile(IndexPath());
        const std::string data = ReadFile(DataPath());
        RecordStore store = Open();
        ASSERT_EQ(store.Compact(), 0);
        ASSERT_EQ(store.Compact(), 0);
        EXPECT_EQ(ReadFile(IndexPath()), index);
        EXPECT_EQ(ReadFile(DataPath()), data);
    }
}

TEST_F(RecordStoreTest, DeleteRemovesARangeOrRefusesIt) {
    struct Case {
        int first, last, result;
        std::vector<std::string> left;
    };
    const std::vector<std::string> all = {"r0", "r1", "r2", "r3"};
    for (const Case& c : {
             Case{2, -1, 0, {"r0", "r1", "r3"}},
             Case{1, 2, 0, {"r0", "r3"}},
             Case{0, 3, 0, {}},
             Case{1, 4, -1, all},
             Case{4, -1, -1, all},
             Case{-1, 2, -1, all},
             Case{2, 1, -1, all},
         }) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        Write(all);
        RecordStore store = Open();
        EXPECT_EQ(store.DeleteRecords(c.first, c.last), c.result);
        EXPECT_EQ(Records(store), c.left);
        EXPECT_EQ(ReadFile(DataPath()), "r0r1r2r3") << "deleting leaves the data file alone";
        EXPECT_EQ(Records(Open(RecordStore::Access::ReadOnly)), c.left);
    }
}

TEST_F(RecordStoreTest, ReadRecordReadsOnlyInsideTheRecord) {
    Write({"abcd", "efghij"});
    WriteFile(IndexPath(), ReadFile(IndexPath()) + Entry(8, 5));  // ends past the data file
    RecordStore store = Open();
    struct Case {
        int index;
        std::uint32_t from, to;
        std::size_t room;
        int result;
        std::string bytes;
    };
    for (const Case& c : {
             Case{0, 0, 4, 4, 4, "abcd"},
             Case{0, 4, 0, 4, 0, ""},
             Case{1, 4, 0, 6, 2, "ij"},
             Case{1, 1, 3, 2, 2, "fg"},
             Case{1, 2, 7, 6, 0, ""},   // past the record's end
             Case{1, 3, 2, 6, 0, ""},   // backwards
             Case{1, 0, 0, 5, 0, ""},   // too little room
             Case{2, 0, 0, 5, -1, ""},  // past the data file's end: unreadable
             Case{2, 0, 2, 5, -1, ""},  // even its first bytes
             Case{3, 0, 0, 8, -1, ""},  // no such record
             Case{-1, 0, 0, 8, -1, ""},
         }) {
        SCOPED_TRACE(testing::Message() << c.index << " [" << c.from << ", " << c.to << ")");
        std::string buffer(c.room, '\0');
        EXPECT_EQ(store.ReadRecord(buffer, c.index, c.from, c.to), c.result);
        if (c.result > 0) {
            EXPECT_EQ(buffer.substr(0, c.result), c.bytes);
        }
    }
    EXPECT_EQ(store.RecordLength(1), 6);
    EXPECT_EQ(store.RecordLength(2), -1) << "a body beyond the data file has no length";
    EXPECT_EQ(store.RecordLength(store.RecordCount()), -1);
    ASSERT_EQ(store.Compact(), 0);
    EXPECT_EQ(ReadFile(DataPath()), "abcdefghij");
    EXPECT_EQ(store.RecordLength(2), -1) << "a body beyond the data file is not carried over";
}

TEST_F(RecordStoreTest, AnEntryPastTheDataFileStaysUnreadableAsTheFileGrowsUnderIt) {
    Write({"abcd"});
    const std::string damaged = Entry(4, 3);  // the three bytes after "abcd", not there yet
    WriteFile(IndexPath(), ReadFile(IndexPath()) + damaged);
    RecordStore store = Open();
    ASSERT_EQ(store.AddRecord("xyz"), 0);
    std::string buffer(3, '\0');
    EXPECT_EQ(store.ReadRecord(buffer, 1, 0, 0), -1) << "the new bytes are record 2's alone";
    EXPECT_EQ(store.RecordLength(1), -1);
    EXPECT_EQ(store.ReadRecord(buffer, 2, 0, 0), 3);
    // The entry's bytes are in the copy of the damaged index beside the store.
    ASSERT_EQ(store.DamageCopies().size(), 2u);
    EXPECT_EQ(ReadFile(store.DamageCopies()[0]).substr(8, 8), damaged);

    ASSERT_EQ(store.UpdateRecord(1, "new"), 0);
    EXPECT_EQ(store.ReadRecord(buffer, 1, 0, 0), 3) << "a record written anew reads again";
    ASSERT_EQ(store.DeleteRecords(0), 0);
    EXPECT_EQ(store.Compact(), 0);
    EXPECT_EQ(Records(Open()), (std::vector<std::string>{"new", "xyz"}));
}

TEST_F(RecordStoreTest, NoRecordEndsPastTheReachOfItsOffset) {
    // Offsets have 32 bits; a sparse data file, all one record, stands for a full one.
    const std::uint32_t full = kMaxRecordDataSize - 4;
    WriteFile(IndexPath(), Entry(0, full));
    WriteFile(DataPath(), "");
    std::filesystem::resize_file(DataPath(), full);
    RecordStore store = Open();
    ASSERT_FALSE(store.Damage().Any());
    EXPECT_EQ(store.AddRecord("12345"), -1);
    EXPECT_EQ(store.RecordCount(), 1);
    EXPECT_EQ(store.AddRecord("1234"), 0);
    EXPECT_EQ(store.RecordCount(), 2);
    EXPECT_EQ(Read(store, 1), "1234");
    EXPECT_EQ(ReadFile(IndexPath()), Entry(0, full) + Entry(full, 4));
}

}  // namespace
}  // namespace vg
