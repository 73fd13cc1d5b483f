// Type-ahead in the index: the list's halving search through the index's row source over
// 100 000 entries, beside SQLite finding the same first label at or after the typed text in an
// indexed in-memory table of the same labels.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <random>

#include "database/ColumnType.h"
#include "database/ContentDatabase.h"
#include "database/TableReader.h"
#include "models/IndexRows.h"
#include "pages/PageDirectory.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

namespace vg {
namespace {

constexpr int kEntries = 100000;
// The benchmarks go round these texts in turn, so a timing averages many search positions instead
// of one.
constexpr int kTypedTexts = 1024;

// Joins four of the 21 syllables and a number from 0 to 999, as in "Amibaccefdox 417". Nothing
// removes duplicates, so equal labels may occur.
std::string Label(std::mt19937& random) {
    static const char* kSyllables[] = {"ami", "bac", "cef", "dox", "ery", "flu", "gen",
                                       "hep", "imi", "kan", "lin", "mer", "nit", "oxa",
                                       "pen", "qui", "rif", "sul", "tet", "van", "zol"};
    std::string label;
    for (int i = 0; i < 4; ++i) label += kSyllables[random() % std::size(kSyllables)];
    label[0] = static_cast<char>(label[0] - 'a' + 'A');
    return label + " " + std::to_string(random() % 1000);
}

// The handbook's index and labels tables with the same labels in SQLite.
class TypeAhead {
  public:
    TypeAhead() {
        // The fixed seed gives every run the same labels and typed texts. Both come from this one
        // generator, so an extra draw anywhere changes all that follow.
        std::mt19937 random(7);
        for (int i = 0; i < kEntries; ++i) labels_.push_back(Label(random));
        // The halving search needs ordered rows. Sorting comes first because the tables below take
        // their labels by position.
        std::sort(labels_.begin(), labels_.end(), [](const std::string& a, const std::string& b) {
            return CompareTextIgnoringCase(a, b) < 0;
        });
        TableModel entries =
            test::MakeTable("Index_01", {kUInt32, kUInt16, kUInt32, kUInt16, kUInt16, kText});
        TableModel places = test::MakeTable("Index_02", {kUInt32});
        TableModel labels = test::MakeTable("Index_labels", {kUInt32, kText});
        for (int i = 0; i < kEntries; ++i) {
            // The number i + 1 is also the key of the label row and of the SQLite row, so
            // labels_[0] goes with 1 in all three.
            entries.rows.push_back({std::int64_t(i + 1), std::int64_t(0), std::int64_t(i + 1),
                                    std::int64_t(1), std::int64_t(1), test::Txt("")});
            labels.rows.push_back({std::int64_t(i + 1), test::Txt(labels_[i])});
        }
        HandbookModel handbook;
        handbook.pages.push_back({"Index", 1006, {entries, places, labels}});
        test::WriteHandbook(handbook, dir_.Path());
        database.OpenDatabase(dir_.Path());
        pages.Build(database);

        sqlite3_open(":memory:", &sqlite);
        // NOCASE on the column carries over to the index and to the >= comparison, so SQLite
        // ignores ASCII case too.
        sqlite3_exec(sqlite, "CREATE TABLE t(label TEXT COLLATE NOCASE, key INTEGER)", nullptr,
                     nullptr, nullptr);
        // One transaction for all the rows spares a commit per insert.
        sqlite3_exec(sqlite, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(sqlite, "INSERT INTO t VALUES(?, ?)", -1, &insert, nullptr);
        for (int i = 0; i < kEntries; ++i) {
            // SQLITE_STATIC makes SQLite use the text in place, which holds because labels_ does
            // not change during the loop.
            sqlite3_bind_text(insert, 1, labels_[i].c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int(insert, 2, i + 1);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(sqlite, "COMMIT", nullptr, nullptr, nullptr);
        // Building the index after the inserts is cheaper than updating it for each row. Without
        // it the query would scan the table.
        sqlite3_exec(sqlite, "CREATE INDEX t_label ON t(label)", nullptr, nullptr, nullptr);

        // What a user types: the first one to six letters of labels picked at random.
        for (int i = 0; i < kTypedTexts; ++i)
            typed.push_back(labels_[random() % kEntries].substr(0, 1 + random() % 6));
    }
    // sqlite3_close refuses while a statement is open, so whoever prepares one must finalize it
    // first.
    ~TypeAhead() { sqlite3_close(sqlite); }

    ContentDatabase database;
    PageDirectory pages;
    sqlite3* sqlite = nullptr;
    // Each text has 1 to 6 letters and a label starts with 12, so none is empty and each begins at
    // least one label.
    std::vector<std::string> typed;

  private:
    test::TempDir dir_;
    std::vector<std::string> labels_;
};

// Built on the first call and kept until exit. The benchmarks call it before their loops, which
// keeps the building out of the timings.
TypeAhead& Shared() {
    static TypeAhead typeAhead;
    return typeAhead;
}

void BM_IndexFindPrefix(benchmark::State& state) {
    TypeAhead& typeAhead = Shared();
    // Made once per run, so the reading of all labels on the first search is spread over the
    // iterations.
    const IndexRows rows(typeAhead.database, typeAhead.pages);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            FindPrefix(rows, typeAhead.typed[next++ % typeAhead.typed.size()], true));
    }
}
BENCHMARK(BM_IndexFindPrefix);

// The first letter typed after the index opens also reads every entry's label once.
void BM_IndexFirstFindPrefix(benchmark::State& state) {
    TypeAhead& typeAhead = Shared();
    for (auto _ : state) {
        // A new row source in each iteration makes every search a first one; moved out of the
        // loop, it would measure repeated searches.
        const IndexRows rows(typeAhead.database, typeAhead.pages);
        benchmark::DoNotOptimize(FindPrefix(rows, typeAhead.typed.front(), true));
    }
}
BENCHMARK(BM_IndexFirstFindPrefix)->Unit(benchmark::kMillisecond);

void BM_SqliteFirstLabelAtOrAfter(benchmark::State& state) {
    TypeAhead& typeAhead = Shared();
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(typeAhead.sqlite,
                       "SELECT rowid FROM t WHERE label >= ? ORDER BY label LIMIT 1", -1, &select,
                       nullptr);
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string& text = typeAhead.typed[next++ % typeAhead.typed.size()];
        sqlite3_bind_text(select, 1, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
        // A typed text sorts no later than the label it was cut from, so a row is expected for
        // each.
        if (sqlite3_step(select) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_int64(select, 0));
        // A statement that has been stepped must be reset before the next text can be bound.
        sqlite3_reset(select);
    }
    sqlite3_finalize(select);
}
BENCHMARK(BM_SqliteFirstLabelAtOrAfter);

}  // namespace
}  // namespace vg

BENCHMARK_MAIN();
