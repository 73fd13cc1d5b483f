// Opens record stores made from the fuzz input, first only to read and then to change: reads
// every record whole and in ranges, as a record, a bookmark and a note; then adds, replaces,
// deletes, compacts and opens the store again. The run stops at
//   - a store opened to read that changes a file;
//   - a store opened to change that shows other records than it showed opened to read, or that
//     found damage and did not keep every byte of its files, unchanged, in a file beside it;
//   - a store this program wrote that is found damaged as it opens again;
//   - a change that loses or alters a record across compaction and reopening (an unreadable
//     record must stay unreadable).
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "FuzzInput.h"
#include "WorkDirectory.h"
#include "support/FileBytes.h"
#include "userdata/BookmarkList.h"
#include "userdata/NoteList.h"

namespace {

using vg::RecordStore;
namespace fs = std::filesystem;

// The input's parts: the index and data files, the index and data files of a compaction in
// progress, and the bytes the changes are made of. The first of those bytes says which of the
// four files exist (bit k: part k); without it only the pair does.
constexpr std::size_t kFileParts = 4;
constexpr const char* kFileSuffixes[kFileParts] = {".vsi", ".vsd", ".vsi.new", ".vsd.new"};

void WriteStores(const std::vector<std::string>& parts, const fs::path& directory) {
    const unsigned files = parts[kFileParts].empty() ? 0b0011 : parts[kFileParts][0];
    for (const char* name : {vg::BookmarkList::kStoreName, vg::NoteList::kStoreName})
        for (std::size_t k = 0; k < kFileParts; ++k)
            if (files & (1u << k))
                vg::test::WriteFile(directory / (std::string(name) + kFileSuffixes[k]), parts[k]);
}

std::map<fs::path, std::string> Snapshot(const fs::path& directory) {
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::directory_iterator(directory))
        files[entry.path()] = vg::test::ReadFile(entry.path());
    return files;
}

// Every record that can be read whole, in order; nothing for one that cannot (an unreadable
// record has no length).
std::vector<std::optional<std::string>> ReadRecords(const RecordStore& store) {
    std::vector<std::optional<std::string>> records;
    for (int i = 0; i < store.RecordCount(); ++i) {
        const std::int64_t length = store.RecordLength(i);
        if (length < 0 || static_cast<std::uint64_t>(length) > store.DataSize()) {
            records.emplace_back(std::nullopt);
            continue;
        }
        std::string bytes(static_cast<std::size_t>(length), '\0');
        if (length == 0)
            records.emplace_back("");
        else if (store.ReadRecord(bytes, i, 0, 0) == length)
            records.emplace_back(std::move(bytes));
        else
            std::abort();  // a record with a length reads whole
    }
    return records;
}

// Every file the store was opened on is still there byte for byte, under its own name or as a
// copy beside it. A compaction's data file without its index is the store's own unfinished
// work, a copy of bytes the data file holds, and is not kept.
bool KeptEveryFile(const std::map<fs::path, std::string>& before, const fs::path& directory) {
    const std::map<fs::path, std::string> now = Snapshot(directory);
    const fs::path compactedIndex = directory / "bookmarks.vsi.new";
    for (const auto& [path, bytes] : before) {
        if (!path.filename().string().starts_with(vg::BookmarkList::kStoreName)) continue;
        if (path == directory / "bookmarks.vsd.new" && !before.contains(compactedIndex)) continue;
        const std::string& kept = bytes;
        if (std::ranges::none_of(now, [&kept](const auto& file) { return file.second == kept; }))
            return false;
    }
    return true;
}

// Reads ranges of every record into a buffer that may be too small for them.
void ReadRanges(const RecordStore& store) {
    for (int i = 0; i < store.RecordCount(); ++i) {
        const auto length = static_cast<std::uint32_t>(store.RecordLength(i));
        std::string buffer(std::min<std::uint64_t>(length, store.DataSize()) / 2 + 1, '\0');
        for (const auto& [from, to] : {std::pair<std::uint32_t, std::uint32_t>{0, 4},
                                       {4, 0},
                                       {9, 0},
                                       {12, 0},
                                       {length / 2, length},
                                       {length, 0},
                                       {1, length + 1},
                                       {UINT32_MAX, 0},
                                       {0, UINT32_MAX}}) {
            const int read = store.ReadRecord(buffer, i, from, to);
            if (read > static_cast<int>(buffer.size())) std::abort();
        }
    }
}

void ReadAsBookmarks(const vg::BookmarkList& bookmarks) {
    for (int row = 0; row < bookmarks.RecordCount(); ++row) {
        bookmarks.CanPlaceBookmark(bookmarks.LocationId(row));
        if (bookmarks.ItemText(row).size() > vg::BookmarkList::kMaxTitle) std::abort();
        bookmarks.HasTitle(bookmarks.ItemText(row));
    }
}

void ReadAsNotes(vg::NoteList& notes) {
    for (int row = 0; row < notes.RecordCount(); ++row) {
        notes.EditNote(row);
        if (notes.ItemText(row).size() > vg::NoteList::kMaxTitle) std::abort();
    }
}

void ReadOnly(const fs::path& directory) {
    const std::map<fs::path, std::string> before = Snapshot(directory);
    {
        const RecordStore store(directory / "bookmarks.vsi", directory / "bookmarks.vsd",
                                RecordStore::Access::ReadOnly);
        ReadRecords(store);
        ReadRanges(store);
    }
    {
        const vg::BookmarkList bookmarks(directory, vg::LocalStoreFileSystem(),
                                         RecordStore::Access::ReadOnly);
        ReadAsBookmarks(bookmarks);
    }
    {
        vg::NoteList notes(directory, vg::LocalStoreFileSystem(), RecordStore::Access::ReadOnly);
        ReadAsNotes(notes);
    }
    if (Snapshot(directory) != before) std::abort();  // reading changed a file
}

void ChangeLists(const fs::path& directory, std::string_view text) {
    {
        const std::map<fs::path, std::string> before = Snapshot(directory);
        const RecordStore readOnly(directory / "bookmarks.vsi", directory / "bookmarks.vsd",
                                   RecordStore::Access::ReadOnly);
        vg::BookmarkList bookmarks(directory);
        if (ReadRecords(bookmarks.Store()) != ReadRecords(readOnly)) std::abort();
        if (bookmarks.Store().Damage().Any() && !KeptEveryFile(before, directory)) std::abort();
        ReadAsBookmarks(bookmarks);
        bookmarks.AddBookmark(static_cast<std::uint32_t>(text.size()) + 1, text);
        bookmarks.DeleteChecked([](int row) { return row % 3 == 1; });
    }
    vg::NoteList notes(directory);
    ReadAsNotes(notes);
    notes.EditNote(0);
    notes.SaveNote("Edited", text);
    notes.PrepareNewNote(1);
    notes.SaveNote(text, text);
    notes.DeleteChecked([](int row) { return row % 2 == 0; });
}

void ChangeStore(const fs::path& directory, std::string_view text) {
    const fs::path index = directory / "bookmarks.vsi", data = directory / "bookmarks.vsd";
    std::vector<std::optional<std::string>> records;
    {
        RecordStore store(index, data);
        // The lists compacted this store as they ended.
        if (store.Damage().Any()) std::abort();
        ReadRanges(store);
        store.AddRecord(text);
        store.UpdateRecord(0, text.substr(text.size() / 2));
        store.DeleteRecords(1, 2);
        records = ReadRecords(store);
        const std::vector<std::optional<std::string>> beforeCompaction = records;
        if (store.Compact() == 0) records = ReadRecords(store);
        // Compaction keeps every record it could read, byte for byte.
        for (std::size_t i = 0; i < records.size(); ++i)
            if (beforeCompaction[i] && records[i] != beforeCompaction[i]) std::abort();
    }
    const RecordStore reopened(index, data);
    if (ReadRecords(reopened) != records) std::abort();  // a change did not last
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::vector<std::string> parts = vg::fuzz::SplitParts(bytes, size, kFileParts + 1);
    const fs::path& directory = vg::fuzz::EmptyWorkDirectory();
    WriteStores(parts, directory);
    ReadOnly(directory);
    const std::string_view text = parts[kFileParts];
    ChangeLists(directory, text);
    ChangeStore(directory, text);
    return 0;
}
