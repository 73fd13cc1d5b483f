/*
 * Changes a few bytes in the files of a freshly written handbook, runs vgtool on the result and
 * checks its exit status and wording. The fixture writes the demonstration handbook for each test
 * and works out where a field lies; a damage reads a file into a string, alters it and writes it
 * back. For damage it can describe, check has to exit with 1 and a line naming the place; with a
 * database file missing, it exits with 2, as unpack does for damaged content. Runs that could
 * block or read without end go through VgtoolWithin.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>

#include "authoring/FileAccess.h"
#include "authoring/SourceFixture.h"
#include "cli/VgtoolRun.h"
#include "support/Fixtures.h"

namespace vg {
namespace {

using namespace std::chrono_literals;

using test::Outcome;
using test::Vgtool;

// vgtool in a thread of its own, given `limit` to finish. Should it block on a FIFO, a writer
// opened on every FIFO in the directory sets it free, so the test fails instead of hanging.
Outcome VgtoolWithin(std::chrono::seconds limit, std::vector<std::string> args,
                     const std::filesystem::path& directory) {
    // The lambda copies args, so the thread works on strings of its own while this one waits.
    auto run = std::async(std::launch::async, [args] { return Vgtool(args); });
    if (run.wait_for(limit) == std::future_status::ready) return run.get();
    ADD_FAILURE() << args[0] << " did not finish within " << limit.count() << " s";
    // Returning at once would not end the wait: a future from std::async blocks in its destructor
    // until the thread is done. So the FIFOs are opened before run.get(), and the descriptors are
    // closed after it returns.
    std::vector<int> writers;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.is_fifo()) writers.push_back(::open(entry.path().c_str(), O_RDWR | O_NONBLOCK));
    Outcome outcome = run.get();
    for (int fd : writers) ::close(fd);
    return outcome;
}

// Reads `size` bytes from `at`, most significant first: 00 01 02 gives 258. The cast to unsigned
// char keeps a byte above 0x7F from being sign-extended over the bytes already read. `size` is at
// most 4, and the range has to lie inside the string.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Overwrites `size` bytes in place, starting with the last, so the string keeps its length and no
// offset in the file moves. 5 in 3 bytes becomes 00 00 05; bits of the value that do not fit in
// `size` bytes are dropped.
void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = size - 1; i >= 0; --i, value >>= 8)
        bytes[at + i] = static_cast<char>(value & 0xFF);
}

// The demonstration handbook (tables T1_01, T1_02, Key_01, Credits, then the four generated
// ones), written to a temporary directory for a test to damage.
class DamagedHandbook : public ::testing::Test {
  public:
    // googletest builds a new fixture for each test, so no damage carries over from one test to
    // another. The members are public because the damage functions reach them through a
    // DamagedHandbook&, which protected access would not allow from a TEST_F body.
    DamagedHandbook() { test::WriteHandbook(test::DemoHandbook(), dir_.Path()); }

    // The file has to be readable: the result is dereferenced directly.
    std::string Read(const char* name) const { return *ReadWholeFile(dir_ / name); }
    void Write(const char* name, const std::string& bytes) const {
        WriteFileAtomically(dir_ / name, bytes);
    }
    // Where table t's descriptor lies in Struct.pdb.
    static std::size_t Descriptor(const std::string& structure, int table) {
        // The record count is the 2 bytes at 76 and the list of 8-byte entries starts at 78, so
        // with 8 records the first descriptor begins at 142. A descriptor is 12 bytes plus 6 for
        // each column, the column count being its byte 11; four columns take 36 bytes. The walk
        // goes by these sizes and not by the listed offsets.
        std::size_t at = 78 + 8 * BigEndian(structure, 76, 2);
        for (int t = 0; t < table; ++t)
            at += 12 + 6 * static_cast<unsigned char>(structure[at + 11]);
        return at;
    }
    // Where a cell of row `row` of table t begins in Data.pdb, given the bytes before it in the
    // row.
    std::size_t Cell(int table, std::size_t rowSize, int row, std::size_t within) const {
        std::string data = Read("Data.pdb");
        // Takes table t's rows from data record t, which holds for the undamaged handbook; the
        // record's offset is the first 4 bytes of its list entry.
        return BigEndian(data, 78 + 8 * table, 4) + rowSize * row + within;
    }

    test::TempDir dir_;
};

TEST_F(DamagedHandbook, CheckReportsWhatTheReaderWouldSilentlyHide) {
    struct Case {
        const char* what;
        std::function<void(DamagedHandbook&)> damage;
        const char* line;  // part of one line of vgtool check's output
    };
    const Case cases[] = {
        {"a lost descriptor (it now names table 0)",
         [](DamagedHandbook& t) {
             // The first 2 bytes of a descriptor are its table number. With 0 there, table 0 has
             // two descriptors and table 1 none.
             std::string s = t.Read("Struct.pdb");
             PutBigEndian(s, Descriptor(s, 1), 0, 2);
             t.Write("Struct.pdb", s);
         },
         "T1_02 (table 1): Struct.pdb holds no descriptor for the table"},
        {"two tables naming one data record",
         [](DamagedHandbook& t) {
             // Bytes 5 to 7 hold the number of the data record with the table's rows; record 0
             // already belongs to T1_01.
             std::string s = t.Read("Struct.pdb");
             PutBigEndian(s, Descriptor(s, 1) + 5, 0, 3);
             t.Write("Struct.pdb", s);
         },
         "T1_02 (table 1): Struct.pdb gives the table data record 0, which table T1_01"},
        {"a row count larger than its rows record holds",
         [](DamagedHandbook& t) {
             // Bytes 8 to 10 hold the row count. The record's 40 bytes are 4 rows of 10, so 5 is
             // the smallest count that goes too far.
             std::string s = t.Read("Struct.pdb");
             PutBigEndian(s, Descriptor(s, 1) + 8, 5, 3);
             t.Write("Struct.pdb", s);
         },
         "T1_02 (table 1): Data.pdb record 1 holds 40 bytes, but 5 rows of 10 bytes need 50"},
        {"a record offset past the end of the file",
         [](DamagedHandbook& t) {
             // 0x7FFFFFFF is 2147483647, the offset the message has to repeat.
             std::string s = t.Read("Data.pdb");
             PutBigEndian(s, 78 + 8 * 2, 0x7FFFFFFF, 4);
             t.Write("Data.pdb", s);
         },
         "bytes): 1 record, the first record 2 at byte 2147483647"},
        {"a truncated Data.pdb: the catalog's last row reads as zeros",
         [](DamagedHandbook& t) {
             // The catalog is the last record, 8 rows of 16 bytes, so cutting 5 bytes off the file
             // leaves 123 of its 128.
             std::string s = t.Read("Data.pdb");
             t.Write("Data.pdb", s.substr(0, s.size() - 5));
         },
         "(table 7): Data.pdb record 7 holds 123 bytes, but 8 rows of 16 bytes need 128"},
        {"a column of unknown type",
         [](DamagedHandbook& t) {
             // Column 3's entry starts at byte 12 + 6 * 3 = 30 of the descriptor, and its first
             // byte is the type.
             std::string s = t.Read("Struct.pdb");
             s[Descriptor(s, 1) + 12 + 6 * 3] = 0x0B;
             t.Write("Struct.pdb", s);
         },
         "T1_02 (table 1) column 3: Struct.pdb gives the column the unknown type 11"},
        {"a text number beyond the texts",
         [](DamagedHandbook& t) {
             // A text cell holds a 3-byte text number; column 2 begins 4 bytes into the 10-byte
             // row. 0x00FFF0 is 65520.
             std::string s = t.Read("Data.pdb");
             PutBigEndian(s, t.Cell(1, 10, 0, 4), 0x00FFF0, 3);
             t.Write("Data.pdb", s);
         },
         "T1_02 (table 1) row 0 column 2: the cell names text 65520, beyond the"},
        {"a descriptor listed where it does not lie",
         [](DamagedHandbook& t) {
             // Adds 1 to the lowest byte of list entry 2's offset, at 78 + 16 + 3 = 97. The
             // descriptor itself stays where it was, so list and descriptor disagree by one byte.
             std::string s = t.Read("Struct.pdb");
             PutBigEndian(s, 78 + 8 * 2 + 3, static_cast<unsigned char>(s[78 + 8 * 2 + 3]) + 1, 1);
             t.Write("Struct.pdb", s);
         },
         "Struct.pdb: records listed where their descriptors do not lie: 1 record, the first "
         "record 2"},
        {"a Strings.pdb shorter than its record list",
         [](DamagedHandbook& t) { t.Write("Strings.pdb", t.Read("Strings.pdb").substr(0, 100)); },
         "Strings.pdb: the file is 100 bytes long, shorter than its record list"},
    };
    std::string original[3] = {Read("Struct.pdb"), Read("Data.pdb"), Read("Strings.pdb")};
    // The undamaged handbook must give no line that names a database file; otherwise a line found
    // below might not come from the damage.
    ASSERT_EQ(Vgtool({"check", dir_.Path().string()}).out.find("pdb"), std::string::npos);
    for (const Case& c : cases) {
        c.damage(*this);
        Outcome check = Vgtool({"check", dir_.Path().string()});
        EXPECT_EQ(check.status, 1) << c.what;
        EXPECT_NE(check.out.find(c.line), std::string::npos)
            << c.what << ": expected a line with\n  " << c.line << "\ngot:\n"
            << check.out;
        // All three files are put back whichever one was damaged, so each case starts from the
        // same handbook and its line cannot stem from an earlier one.
        Write("Struct.pdb", original[0]);
        Write("Data.pdb", original[1]);
        Write("Strings.pdb", original[2]);
    }
}

TEST_F(DamagedHandbook, UnpackRefusesDamagedContentAndWritesNothing) {
    std::string s = Read("Struct.pdb");
    s[Descriptor(s, 1) + 12] = 0x0B;  // T1_02's first column: an unknown type
    Write("Struct.pdb", s);
    test::TempDir work;
    Outcome unpack = Vgtool({"unpack", dir_.Path().string(), (work / "source").string()});
    EXPECT_EQ(unpack.status, 2);
    // The first line is the general message; the reason follows on a later line.
    EXPECT_EQ(unpack.err.substr(0, unpack.err.find('\n')),
              "Database files are missing or damaged.");
    EXPECT_NE(unpack.err.find("unknown type 11"), std::string::npos) << unpack.err;
    // Neither the target nor anything temporary beside it may remain, which is why the target lies
    // in an otherwise empty directory.
    EXPECT_FALSE(std::filesystem::exists(work / "source"));
    EXPECT_TRUE(std::filesystem::is_empty(work.Path()));
}

TEST(DamagedImageStore, UnpackReportsAMissingOrDamagedStoreAndCheckReadsOnlyWhatItNeeds) {
    test::SourceFixture source;
    test::TempDir work;
    std::filesystem::path content = work / "content";
    ASSERT_EQ(Vgtool({"pack", source.Path().string(), content.string()}).status, 0);
    std::filesystem::path index = content / "VantrelGuide.vsi";
    std::string stored = *ReadWholeFile(index);

    // Without the index unpack has to fail, since the pictures belong to what it writes out.
    // check, further down, goes on without them.
    std::filesystem::remove(index);
    Outcome missing = Vgtool({"unpack", content.string(), (work / "a").string()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("VantrelGuide.vsi / VantrelGuide.vsd in " + content.string() +
                               " is missing or unreadable"),
              std::string::npos)
        << missing.err;

    // An index of zeros: every record empty. A large one is read only as far as needed.
    {
        std::ofstream zeros(index, std::ios::binary);
        // Seeking to 64 MiB and writing one byte makes the skipped part read as zeros. At 8 bytes
        // an entry that is over eight million records of length 0, and the time limit catches a
        // run that takes too long over them.
        zeros.seekp(64 << 20);
        zeros.put('\0');
    }
    Outcome zeros = VgtoolWithin(20s, {"unpack", content.string(), (work / "b").string()}, content);
    EXPECT_EQ(zeros.status, 2);
    EXPECT_NE(zeros.err.find("image store record 0: the picture record is empty"),
              std::string::npos)
        << zeros.err;
    Outcome checked = VgtoolWithin(20s, {"check", content.string()}, content);
    EXPECT_NE(checked.out.find("Fig_01 (table 3) row 0 column 0: figure 0: the picture record is "
                               "empty"),
              std::string::npos)
        << checked.out;

    // The index as a link to an endless device counts as missing.
    std::filesystem::remove(index);
    // /dev/zero never reports an end of file, so reading it whole would not finish.
    std::filesystem::create_symlink("/dev/zero", index);
    Outcome endless = VgtoolWithin(20s, {"check", content.string()}, content);
    EXPECT_NE(endless.out.find("is missing or unreadable: figures show without pictures"),
              std::string::npos)
        << endless.out;
    EXPECT_FALSE(std::filesystem::exists(work / "a") || std::filesystem::exists(work / "b"));
}

TEST_F(DamagedHandbook, AFifoInPlaceOfAContentFileCountsAsMissing) {
    for (const char* name : {"Data.pdb", "Struct.pdb", "Strings.pdb"}) {
        // Written anew for each name, because the round before took one of the files away.
        test::WriteHandbook(test::DemoHandbook(), dir_.Path());
        std::filesystem::remove(dir_ / name);
        // Opening a FIFO for reading normally blocks until a writer appears, and here none does;
        // hence the time limit on both commands.
        ASSERT_EQ(::mkfifo((dir_ / name).c_str(), 0600), 0);
        for (const char* command : {"info", "check"}) {
            Outcome outcome =
                VgtoolWithin(20s, {"--content", dir_.Path().string(), command}, dir_.Path());
            EXPECT_EQ(outcome.status, 2) << name << " " << command;
            EXPECT_EQ(outcome.err, "Database files are missing or damaged.\n") << name;
        }
        std::filesystem::remove(dir_ / name);
    }
}

}  // namespace
}  // namespace vg
