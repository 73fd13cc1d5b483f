/*
 * Lists or exports the bookmarks and notes kept in a directory, with the stores opened read-only.
 * Each command opens its list, asks StoreUsable, and then has RecordIsWhole check each row before
 * its contents are read, so that one damaged record does not stop the rest. Bookmarks can be
 * matched with a handbook to turn location ids into links. The export gathers the whole notes in
 * memory and writes the file once, at the end.
 */
#include "cli/UserStoreCommands.h"

#include <algorithm>
#include <cctype>
#include <ostream>
#include <stdexcept>

#include "authoring/FileAccess.h"
#include "cli/NotesExport.h"
#include "cli/TextEscapes.h"
#include "database/ContentDatabase.h"
#include "text/LinkAddress.h"
#include "userdata/BookmarkList.h"
#include "userdata/NoteList.h"

namespace vg {

namespace {

// This form of exists does not throw on a file system error but returns false, so a path that
// cannot be looked up counts as not there.
bool FileThere(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Whether a list's store can be listed; a message naming the missing file when it cannot.
bool StoreUsable(const UserRecordList& list, CommandContext& context) {
    const RecordStore& store = list.Store();
    if (!store.Failed()) return true;
    const bool indexThere = FileThere(store.IndexPath());
    const bool dataThere = FileThere(store.DataPath());
    // When exactly one file is there, the message names the other one. With both or neither
    // present no single file is to blame, so both names are printed.
    if (indexThere != dataThere)
        context.err << "vgtool: " << (indexThere ? store.DataPath() : store.IndexPath()).string()
                    << " is missing; its store cannot be read without it\n";
    else
        context.err << "vgtool: cannot read the store " << store.IndexPath().string() << " / "
                    << store.DataPath().filename().string() << '\n';
    return false;
}

// One file is enough. RunExportNotes needs this to tell a store that is absent from one that is
// there but holds no notes.
bool StoreExists(const UserRecordList& list) {
    return FileThere(list.Store().IndexPath()) || FileThere(list.Store().DataPath());
}

// A record that holds at least its header and lies wholly inside the data file.
bool RecordIsWhole(const RecordStore& store, int row, std::uint32_t headerSize) {
    const std::int64_t length = store.RecordLength(row);
    // The comparison is made in signed 64 bits, so a negative length is refused whatever the
    // header size.
    if (length < headerSize) return false;
    // Reached only with a header size of 0. An empty record has no last byte to read, and end - 1
    // below would wrap round.
    if (length == 0) return true;
    // The record's last byte can be read only when the whole record is in the file.
    char last = 0;
    // A record of 20 bytes is probed at offset 19.
    const auto end = static_cast<std::uint32_t>(length);
    return store.ReadRecord({&last, 1}, row, end - 1, end) == 1;
}

void PrintDamaged(CommandContext& context, int row) {
    context.out << row << "\tdamaged\n";
}

std::string LinkOf(ContentDatabase* database, std::optional<std::uint32_t> id) {
    int tableField = 0, record = 0;
    // The tests run from left to right, so UidToLink is called only with a database and an id, and
    // its two results are used only when it returned true.
    if (!database || !id || !database->UidToLink(tableField, record, *id)) return "none";
    return MakeLinkAddress(tableField, record);
}

bool EndsWithHtml(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char may hold.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".html" || extension == ".htm";
}

}  // namespace

int RunBookmarks(CommandContext& context) {
    // The handbook is optional, but one that was named has to be valid: the command stops here
    // rather than print "none" for each link.
    std::optional<ContentDatabase> database;
    if (context.contentOption) {
        database.emplace();
        database->OpenDatabase(*context.contentOption);
        if (!database->IsValid()) {
            context.err << "vgtool: no usable handbook in " << context.contentOption->string()
                        << '\n';
            return kExitBadDatabase;
        }
    }
    const BookmarkList list(context.args.at(0), LocalStoreFileSystem(),
                            RecordStore::Access::ReadOnly);
    if (!StoreUsable(list, context)) return kExitFailure;
    for (int row = 0; row < list.RecordCount(); ++row) {
        if (!RecordIsWhole(list.Store(), row, BookmarkList::kIdSize)) {
            PrintDamaged(context, row);
            continue;
        }
        const std::optional<std::uint32_t> id = list.LocationId(row);
        context.out << row << '\t' << id.value_or(0) << '\t'
                    << LinkOf(database ? &*database : nullptr, id) << '\t'
                    << EscapeField(list.ItemText(row)) << '\n';
    }
    return kExitOk;
}

int RunNotes(CommandContext& context) {
    NoteList list(context.args.at(0), LocalStoreFileSystem(), RecordStore::Access::ReadOnly);
    if (!StoreUsable(list, context)) return kExitFailure;
    for (int row = 0; row < list.RecordCount(); ++row) {
        if (!RecordIsWhole(list.Store(), row, NoteList::kHeaderSize)) {
            PrintDamaged(context, row);
            continue;
        }
        const Note note = list.EditNote(row);
        context.out << row << '\t' << note.origin << '\t' << EscapeField(note.title) << '\t'
                    << EscapeField(note.text) << '\n';
    }
    return kExitOk;
}

int RunExportNotes(CommandContext& context) {
    const std::filesystem::path out = context.args.at(1);
    NoteList list(context.args.at(0), LocalStoreFileSystem(), RecordStore::Access::ReadOnly);
    if (!StoreUsable(list, context)) return kExitFailure;
    // An absent store counts as success and leaves an existing OUT as it was. A store without
    // notes goes on and writes a file with no notes in it.
    if (!StoreExists(list)) return kExitOk;
    std::vector<Note> notes;
    for (int row = 0; row < list.RecordCount(); ++row) {
        // A damaged note is reported on the error stream only; the export goes on, and the exit
        // status does not show the gap.
        if (RecordIsWhole(list.Store(), row, NoteList::kHeaderSize))
            notes.push_back(list.EditNote(row));
        else
            context.err << "vgtool: note " << row << " is damaged and was left out\n";
    }
    // A std::runtime_error from the write becomes a message and status 1. That includes
    // std::filesystem::filesystem_error, which derives from it.
    try {
        WriteFileAtomically(out, EndsWithHtml(out) ? NotesAsHtml(notes) : NotesAsText(notes));
    } catch (const std::runtime_error& error) {
        context.err << "vgtool: " << error.what() << '\n';
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace vg
