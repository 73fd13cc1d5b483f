// Cell reads, halving searches and catalog look-ups, each beside a baseline that copies the
// same bytes from memory; a cell read also beside one pread of its bytes from the page cache.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>

#include "database/CatalogLayout.h"
#include "database/ColumnType.h"
#include "database/ContentDatabase.h"
#include "database/TableReader.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

namespace vg {
namespace {

// Writes one handbook to a temporary folder, opens it as a database and keeps its Data.pdb as a
// string besides, so that reads through the first can be set against copies from the second. The
// benchmarks share this handbook and fetch it before their timed loops. A search and its baseline
// seed their generators alike, so both look for the same keys or names in the same order. Results
// go through DoNotOptimize, without which the compiler could drop the measured work.
constexpr int kRows = 50000;
constexpr int kTables = 300;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Shifts the bytes in from the highest down: 01 2C gives 1 * 256 + 44 = 300. The cast keeps bytes
// from 0x80 up from being taken as negative. No sign is restored, so a one-byte cell of -50 comes
// back as 206.
std::uint32_t BigEndian(const char* at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | static_cast<unsigned char>(at[i]);
    return value;
}

// Table 0: 50 000 rows of (UInt32 sorted key, UInt16, Int8, Text); then 299 small tables so
// the catalog has 300 named content tables.
class Handbook {
  public:
    Handbook() {
        HandbookModel handbook;
        TableModel big = test::MakeTable("Big", {kUInt32, kUInt16, kInt8, kText});
        // The keys are the even numbers from 0 to 99998, ascending and distinct, as the halving
        // searches need. The third column stays between -50 and 49 to fit its signed byte.
        for (int row = 0; row < kRows; ++row)
            big.rows.push_back({std::int64_t(row * 2), std::int64_t(row % 65536),
                                std::int64_t(row % 100 - 50),
                                std::string("entry ") + std::to_string(row)});
        handbook.pages.push_back({"Big", 1006, {big}});
        for (int t = 1; t < kTables; ++t)
            handbook.pages.push_back(
                {"Page", 2001, {test::MakeTable("Table_" + std::to_string(t), {kUInt16})}});
        test::WriteHandbook(handbook, dir_.Path());
        database.OpenDatabase(dir_.Path());
        // The baselines index this copy without bounds checks, so it must be the very file the
        // database opened. ReadFile gives an empty string for a file it cannot open.
        data = ReadFile(dir_ / "Data.pdb");
        TableReader reader(database, 0);
        rowsOffset = database.DataRecordOffset(database.ReadTableDescriptor(0).dataRecord);
        for (int t = 0; t < database.TableCount(); ++t) {
            std::string name;
            TableReader(database, database.CatalogTable()).ReadCell(name, kCatalogName, t);
            names.push_back(name);
        }
    }

    // Declared before the database, so it is destroyed after it.
    test::TempDir dir_;
    ContentDatabase database;
    std::string data;  // Data.pdb in memory, for the baselines
    std::uint64_t rowsOffset = 0;
    std::vector<std::string> names;
    // The baselines step through the rows by this size, so it must match table 0's layout in the
    // file. The last 3 bytes are the Text cell, of fixed width though the texts differ in length.
    static constexpr int kRowSize = 4 + 2 + 1 + 3;
    static constexpr int kCellOffsets[] = {0, 4, 6};
    static constexpr int kCellSizes[] = {4, 2, 1};
};

// Built on the first call and kept until the program ends. Call it before the timed loop, or the
// building would be measured too.
Handbook& Shared() {
    static Handbook handbook;
    return handbook;
}

void BM_RandomCellRead(benchmark::State& state) {
    Handbook& h = Shared();
    TableReader reader(h.database, 0);
    std::mt19937 random(7);
    for (auto _ : state) {
        std::int64_t value = 0;
        // Modulo 3 leaves out column 3, the text, which is read into a string and has its own
        // benchmark.
        reader.ReadCell(value, static_cast<int>(random() % 3), static_cast<int>(random() % kRows));
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_RandomCellRead);

void BM_RandomCellCopyBaseline(benchmark::State& state) {
    Handbook& h = Shared();
    std::mt19937 random(7);
    for (auto _ : state) {
        int column = static_cast<int>(random() % 3);
        int row = static_cast<int>(random() % kRows);
        char cell[4];
        // For column 1 of row 3 this copies the 2 bytes at 3 * 10 + 4 = 34 past rowsOffset. The
        // rest of the buffer stays unset, and BigEndian reads only as many bytes as were copied.
        std::memcpy(cell,
                    h.data.data() + h.rowsOffset + row * Handbook::kRowSize +
                        Handbook::kCellOffsets[column],
                    Handbook::kCellSizes[column]);
        std::uint32_t value = BigEndian(cell, Handbook::kCellSizes[column]);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_RandomCellCopyBaseline);

// The physical reference now that cells are read where they lie: one pread of the same bytes
// from Data.pdb, which the OS keeps in its page cache.
void BM_RandomCellPreadBaseline(benchmark::State& state) {
    Handbook& h = Shared();
    const int file = ::open((h.dir_ / "Data.pdb").c_str(), O_RDONLY);
    if (file < 0) {
        state.SkipWithError("Data.pdb cannot be opened");
        return;
    }
    std::mt19937 random(7);
    for (auto _ : state) {
        int column = static_cast<int>(random() % 3);
        int row = static_cast<int>(random() % kRows);
        char cell[4];
        const off_t at = static_cast<off_t>(h.rowsOffset + row * Handbook::kRowSize +
                                            Handbook::kCellOffsets[column]);
        if (::pread(file, cell, Handbook::kCellSizes[column], at) != Handbook::kCellSizes[column])
            state.SkipWithError("short read");
        std::uint32_t value = BigEndian(cell, Handbook::kCellSizes[column]);
        benchmark::DoNotOptimize(value);
    }
    ::close(file);
}
BENCHMARK(BM_RandomCellPreadBaseline);

void BM_RandomTextRead(benchmark::State& state) {
    Handbook& h = Shared();
    TableReader reader(h.database, 0);
    std::mt19937 random(7);
    for (auto _ : state) {
        std::string text;
        reader.ReadCell(text, 3, static_cast<int>(random() % kRows));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_RandomTextRead);

void BM_FindRow(benchmark::State& state) {
    Handbook& h = Shared();
    TableReader reader(h.database, 0);
    std::mt19937 random(7);
    // The database is shared with other benchmarks, so only the difference from this starting
    // count belongs to these searches.
    std::uint64_t reads = h.database.CellReads();
    for (auto _ : state) {
        int found = reader.FindRow(CellKey(static_cast<std::int64_t>(random() % kRows) * 2), 0);
        benchmark::DoNotOptimize(found);
    }
    state.counters["cells/search"] = static_cast<double>(h.database.CellReads() - reads) /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(BM_FindRow);

// The same halving search over the same bytes, copied from memory.
void BM_FindRowCopyBaseline(benchmark::State& state) {
    Handbook& h = Shared();
    std::mt19937 random(7);
    for (auto _ : state) {
        std::uint32_t key = static_cast<std::uint32_t>(random() % kRows) * 2;
        int lo = 0, hi = kRows - 1, found = -1;
        // A match does not end the loop: the search goes on to the left, so the first of equal
        // keys would win. Key 49998 is met at once, at row 24999, yet the range is halved until it
        // is empty, 15 or 16 probes in 50 000 rows.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            char cell[4];
            std::memcpy(cell, h.data.data() + h.rowsOffset + mid * Handbook::kRowSize, 4);
            std::uint32_t value = BigEndian(cell, 4);
            if (value < key) {
                lo = mid + 1;
            } else {
                if (value == key) found = mid;
                hi = mid - 1;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindRowCopyBaseline);

void BM_FindTable(benchmark::State& state) {
    Handbook& h = Shared();
    std::mt19937 random(7);
    for (auto _ : state) {
        // The numbers run from 1 to 299, so the large table is not asked for. The names were
        // written with a capital T, so the look-up has to ignore case.
        int table = h.database.FindTable("table_" + std::to_string(1 + random() % (kTables - 1)));
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_FindTable);

void BM_FindTableCopyBaseline(benchmark::State& state) {
    Handbook& h = Shared();
    std::mt19937 random(7);
    for (auto _ : state) {
        std::string key = "table_" + std::to_string(1 + random() % (kTables - 1));
        int found = -1;
        // Stops at the first match, so the cost grows with the table's place in the catalog.
        for (std::size_t t = 0; t < h.names.size() && found < 0; ++t) {
            std::string name = h.names[t];  // a copy, as each catalog text is read
            if (CompareTextIgnoringCase(name, key) == 0) found = static_cast<int>(t);
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindTableCopyBaseline);

// Opening reads the three files into memory (a file replaced under a running reader cannot harm
// it) and opens the standard tables.
void BM_OpenDatabase(benchmark::State& state) {
    Handbook& h = Shared();
    for (auto _ : state) {
        ContentDatabase database;
        database.OpenDatabase(h.dir_.Path());
        benchmark::DoNotOptimize(database.TableCount());
    }
    // Counts Data.pdb alone, so the reported rate leaves out the other files read on opening.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(h.data.size()));
}
BENCHMARK(BM_OpenDatabase);

}  // namespace
}  // namespace vg

BENCHMARK_MAIN();
