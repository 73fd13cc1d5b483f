#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "userdata/FaultyStoreFileSystem.h"
#include "userdata/NoteList.h"
#include "userdata/RecordStore.h"

namespace vg {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

using Files = std::map<fs::path, std::string>;

Files FilesIn(const fs::path& directory) {
    Files files;
    for (const auto& entry : fs::directory_iterator(directory))
        files[entry.path().filename()] = ReadFile(entry.path());
    return files;
}

// The names of the files of `before` of which no file of `directory` holds every byte unchanged.
std::vector<std::string> FilesLost(const Files& before, const fs::path& directory) {
    const Files now = FilesIn(directory);
    std::vector<std::string> lost;
    for (const auto& [name, bytes] : before) {
        const std::string& kept = bytes;
        if (std::ranges::none_of(now, [&kept](const auto& file) { return file.second == kept; }))
            lost.push_back(name.string());
    }
    return lost;
}

std::vector<std::string> Titles(const NoteList& notes) {
    std::vector<std::string> titles;
    for (int row = 0; row < notes.RecordCount(); ++row) titles.push_back(notes.ItemText(row));
    return titles;
}

void PutEntryField(std::string& index, std::size_t entry, std::size_t field, std::int64_t change) {
    const std::size_t at = entry * kRecordIndexEntrySize + field * 4;
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(index[at + i]);
    value = static_cast<std::uint32_t>(value + change);
    for (int i = 0; i < 4; ++i) index[at + i] = static_cast<char>(value >> (8 * i));
}

// A kind of damage done to the note store's files, as users' disks and tools do it.
struct Damage {
    const char* name;
    std::function<void(const fs::path& directory)> apply;
};

std::function<void(const fs::path&)> OnIndex(std::function<void(std::string&)> change) {
    return [change](const fs::path& directory) {
        std::string index = ReadFile(directory / "notes.vsi");
        change(index);
        WriteFile(directory / "notes.vsi", index);
    };
}

const std::vector<Damage>& Damages() {
    static const std::vector<Damage> damages = {
        {"healthy", [](const fs::path&) {}},
        {"emptied index", OnIndex([](std::string& index) { index.clear(); })},
        {"index cut by a byte", OnIndex([](std::string& index) { index.pop_back(); })},
        {"index short of its last entry", OnIndex([](std::string& index) { index.resize(16); })},
        {"zero-filled index", OnIndex([](std::string& index) { index.assign(index.size(), 0); })},
        {"bit flip in an offset", OnIndex([](std::string& index) { index[8] ^= 0x10; })},
        {"bit flip in a length", OnIndex([](std::string& index) { index[12] ^= 0x02; })},
        {"offset shifted on", OnIndex([](std::string& index) { PutEntryField(index, 2, 0, 1); })},
        {"offset shifted back",
         OnIndex([](std::string& index) { PutEntryField(index, 1, 0, -3); })},
        {"shortened length", OnIndex([](std::string& index) { PutEntryField(index, 2, 1, -5); })},
        {"data file cut",
         [](const fs::path& directory) {
             fs::resize_file(directory / "notes.vsd", fs::file_size(directory / "notes.vsd") - 1);
         }},
        {"stray notes.vsi.new",
         [](const fs::path& directory) {
             WriteFile(directory / "notes.vsi.new", ReadFile(directory / "notes.vsi").substr(8));
         }},
        {"unproven compaction beside",
         [](const fs::path& directory) {
             WriteFile(directory / "notes.vsi.new", std::string(16, '\0'));
             WriteFile(directory / "notes.vsd.new", "partial");
         }},
    };
    return damages;
}

// What is done with the list between its opening and the end of the run.
struct Operation {
    const char* name;
    std::function<void(NoteList&)> run;
    std::function<void(std::vector<std::string>&)> expect;
};

const std::vector<Operation>& Operations() {
    static const std::vector<Operation> operations = {
        {"open and exit", [](NoteList&) {}, [](std::vector<std::string>&) {}},
        {"read",
         [](NoteList& notes) {
             for (int row = 0; row < notes.RecordCount(); ++row) notes.EditNote(row);
         },
         [](std::vector<std::string>&) {}},
        {"add",
         [](NoteList& notes) {
             notes.PrepareNewNote(0);
             EXPECT_EQ(notes.SaveNote("Added", "after the damage"), NoteList::SaveResult::Stored);
         },
         [](std::vector<std::string>& titles) { titles.push_back("Added"); }},
        {"delete", [](NoteList& notes) { notes.DeleteChecked([](int row) { return row == 0; }); },
         [](std::vector<std::string>& titles) {
             if (!titles.empty()) titles.erase(titles.begin());
         }},
    };
    return operations;
}

class StoreDamageTest : public ::testing::Test {
  protected:
    // Three notes, written and compacted as a run of the reader leaves them.
    void WriteThreeNotes() {
        fs::remove_all(dir_.Path());
        fs::create_directories(dir_.Path());
        NoteList notes(dir_.Path());
        for (const char* title : {"Doses", "Renal", "Third note"}) {
            notes.PrepareNewNote(1);
            notes.SaveNote(title, std::string("The text of ") + title + ".");
        }
    }
    std::vector<std::string> ReadOnlyTitles() {
        return Titles(NoteList(dir_.Path(), LocalStoreFileSystem(), RecordStore::Access::ReadOnly));
    }

    test::TempDir dir_;
};

TEST_F(StoreDamageTest, NoDamageLosesAByteAndTheUserIsToldOnce) {
    for (const Damage& damage : Damages()) {
        for (const Operation& operation : Operations()) {
            SCOPED_TRACE(testing::Message() << damage.name << ", " << operation.name);
            WriteThreeNotes();
            damage.apply(dir_.Path());
            const Files original = FilesIn(dir_.Path());
            const bool healthy = std::string(damage.name) == "healthy";
            std::vector<std::string> titles = ReadOnlyTitles();
            if (healthy) {
                EXPECT_EQ(titles, (std::vector<std::string>{"Doses", "Renal", "Third note"}));
            }
            {
                NoteList notes(dir_.Path());
                const RecordStore& store = notes.Store();
                EXPECT_EQ(store.Damage().Any(), !healthy);
                EXPECT_EQ(Titles(notes), titles) << "the readable notes are shown";
                EXPECT_EQ(FilesLost(original, dir_.Path()), std::vector<std::string>{});
                const std::string message = notes.ConditionMessage();
                EXPECT_EQ(message.empty(), healthy) << message;
                for (const fs::path& copy : store.DamageCopies()) {
                    EXPECT_NE(message.find(copy.filename().string()), std::string::npos) << message;
                    EXPECT_TRUE(copy.filename().string().find(".damaged-") != std::string::npos);
                }
                EXPECT_EQ(store.DamageCopies().size() >= 2, !healthy);
                EXPECT_TRUE(store.Changeable());
                operation.run(notes);
                operation.expect(titles);
            }
            // The end of the run compacted the store, healthy or repaired, and lost nothing.
            if (!healthy) {
                EXPECT_EQ(FilesLost(original, dir_.Path()), std::vector<std::string>{});
            }
            NoteList again(dir_.Path());
            EXPECT_FALSE(again.Store().Damage().Any()) << "told once: the next run is clean";
            EXPECT_EQ(again.ConditionMessage(), "");
            EXPECT_EQ(Titles(again), titles);
            std::uint64_t readable = 0;
            for (int row = 0; row < again.RecordCount(); ++row)
                readable += std::max<std::int64_t>(again.Store().RecordLength(row), 0);
            EXPECT_EQ(fs::file_size(dir_ / "notes.vsd"), readable) << "compacted at exit";
            EXPECT_FALSE(fs::exists(dir_ / "notes.vsi.new"));
        }
    }
}

TEST_F(StoreDamageTest, AnEntryThatWasUnreadableStaysSoAsTheDataFileGrows) {
    WriteThreeNotes();
    // The third note's body is cut off: its entry points past the data file's end.
    const std::string third = "The text of Third note.";
    fs::resize_file(dir_ / "notes.vsd", fs::file_size(dir_ / "notes.vsd") - third.size());
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        NoteList notes(dir_.Path());
        ASSERT_EQ(notes.RecordCount(), 3 + run);
        EXPECT_EQ(notes.Store().RecordLength(2), -1);
        EXPECT_EQ(notes.ItemText(2), "");
        EXPECT_EQ(notes.EditNote(2).text, "");
        // Notes added after it fill the data file past where its body would have ended.
        notes.PrepareNewNote(0);
        ASSERT_EQ(notes.SaveNote("Added " + std::to_string(run), std::string(40, 'a' + run)),
                  NoteList::SaveResult::Stored);
    }
    NoteList notes(dir_.Path());
    EXPECT_EQ(notes.Store().RecordLength(2), -1) << "never read as other notes' bytes";
    EXPECT_EQ(notes.DeleteChecked([](int row) { return row == 2; }), std::vector<int>{2});
    EXPECT_EQ(Titles(notes), (std::vector<std::string>{"Doses", "Renal", "Added 0", "Added 1",
                                                       "Added 2"}));
}

TEST_F(StoreDamageTest, CopiesNeverReplaceEarlierOnesAndStayWhenTheyCannotBeMade) {
    WriteThreeNotes();
    const std::string index = ReadFile(dir_ / "notes.vsi");
    test::FaultyStoreFileSystem files;
    files.SetNow(1'700'000'000);
    std::vector<fs::path> copies;
    for (int run = 0; run < 3; ++run) {
        WriteFile(dir_ / "notes.vsi", index.substr(0, index.size() - 1 - run));
        const NoteList notes(dir_.Path(), files);
        ASSERT_EQ(notes.Store().DamageCopies().size(), 2u);
        for (const fs::path& copy : notes.Store().DamageCopies()) copies.push_back(copy);
    }
    std::ranges::sort(copies);
    EXPECT_EQ(std::ranges::unique(copies).begin(), copies.end()) << "every copy has its name";
    for (int run = 0; run < 3; ++run)
        EXPECT_TRUE(std::ranges::any_of(FilesIn(dir_.Path()), [&](const auto& file) {
            return file.second == index.substr(0, index.size() - 1 - run);
        }));

    // A directory where no copy can be made: the store is shown as it is and never changed.
    WriteFile(dir_ / "notes.vsi", index.substr(0, index.size() - 1));
    const Files before = FilesIn(dir_.Path());
    {
        struct NoNewFiles : test::FaultyStoreFileSystem {
            std::unique_ptr<StoreFile> Create(const fs::path&) override { return nullptr; }
        } noNewFiles;
        NoteList notes(dir_.Path(), noNewFiles);
        EXPECT_TRUE(notes.Store().Damage().Any());
        EXPECT_TRUE(notes.Store().DamageCopies().empty());
        EXPECT_FALSE(notes.Store().Changeable());
        EXPECT_EQ(Titles(notes), (std::vector<std::string>{"Doses", "Renal"}));
        notes.PrepareNewNote(0);
        EXPECT_EQ(notes.SaveNote("Not kept", "x"), NoteList::SaveResult::Refused);
        EXPECT_NE(notes.ConditionMessage().find("could not be copied"), std::string::npos)
            << notes.ConditionMessage();
    }
    EXPECT_EQ(FilesIn(dir_.Path()), before) << "nothing changed, not even at exit";
}

TEST_F(StoreDamageTest, AStoreInAPlaceThatCannotBeChangedOpensReadOnlyAndSaysSo) {
    WriteThreeNotes();
    const Files before = FilesIn(dir_.Path());
    test::FaultyStoreFileSystem files;
    files.SetLocked(true);
    {
        NoteList notes(dir_.Path(), files);
        EXPECT_TRUE(notes.Store().Locked());
        EXPECT_EQ(Titles(notes), (std::vector<std::string>{"Doses", "Renal", "Third note"}));
        EXPECT_EQ(notes.DeleteChecked([](int) { return true; }), std::vector<int>{});
        EXPECT_EQ(notes.ConditionMessage(),
                  "Your notes in " + dir_.Path().string() +
                      " cannot be changed: they are shown, but none can be added, changed or "
                      "deleted.");
    }
    // Damaged as well: shown as it is, and nothing copied.
    WriteFile(dir_ / "notes.vsi", ReadFile(dir_ / "notes.vsi").substr(0, 20));
    const Files damaged = FilesIn(dir_.Path());
    {
        NoteList notes(dir_.Path(), files);
        EXPECT_EQ(Titles(notes), (std::vector<std::string>{"Doses", "Renal"}));
        EXPECT_NE(notes.ConditionMessage().find("are damaged and cannot be changed"),
                  std::string::npos);
    }
    EXPECT_EQ(FilesIn(dir_.Path()), damaged);
    EXPECT_NE(before, damaged);
}

TEST_F(StoreDamageTest, ACompactionWhoseProofDoesNotHoldIsKeptAsideAndNotFinished) {
    WriteThreeNotes();
    const std::string index = ReadFile(dir_ / "notes.vsi");
    const std::string data = ReadFile(dir_ / "notes.vsd");
    // The layout of a finished compaction, but a checksum that does not match its files.
    std::string forged = index;
    forged += std::string(4, '\0');
    for (int i = 0; i < 4; ++i) forged += static_cast<char>(data.size() >> (8 * i));
    forged += std::string("\x01\x02\x03\x04", 4);
    WriteFile(dir_ / "notes.vsi.new", forged);
    WriteFile(dir_ / "notes.vsd.new", data.substr(0, data.size() - 1) + "!");
    const Files original = FilesIn(dir_.Path());
    {
        NoteList notes(dir_.Path());
        EXPECT_TRUE(notes.Store().Damage().unprovenCompaction);
        EXPECT_EQ(Titles(notes), (std::vector<std::string>{"Doses", "Renal", "Third note"}));
        EXPECT_EQ(notes.Store().DamageCopies().size(), 4u);
    }
    EXPECT_FALSE(fs::exists(dir_ / "notes.vsi.new"));
    EXPECT_FALSE(fs::exists(dir_ / "notes.vsd.new"));
    EXPECT_EQ(FilesLost(original, dir_.Path()), std::vector<std::string>{});
    EXPECT_EQ(ReadFile(dir_ / "notes.vsd"), data);
}

}  // namespace
}  // namespace vg
