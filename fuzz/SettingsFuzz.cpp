// Reads a settings file made from the fuzz input into the settings and the history as the reader
// does, writes them back and reads that again. What the reader writes must read back as the same
// settings and history: written a second time, the file is the same byte for byte.
#include <cstdlib>

#include "WorkDirectory.h"
#include "models/History.h"
#include "support/FileBytes.h"
#include "userdata/SettingsFile.h"

namespace {

struct Session {
    vg::Settings settings;
    vg::History history;
};

// The history view's reading: every stored place goes through the history, which drops repeats
// and keeps the newest 50.
void Read(const vg::SettingsFile& file, Session& session) {
    file.Read(session.settings, [&session](vg::StoredPlace place) {
        session.history.AddEntry(std::move(place.title), place.tableField, place.records,
                                 std::nullopt);
    });
}

std::string Write(const vg::SettingsFile& file, const Session& session) {
    std::vector<vg::StoredPlace> places;
    for (const vg::HistoryEntry& entry : session.history.Entries())
        places.push_back({entry.tableField, entry.records, entry.title});
    if (!file.Write(session.settings, places)) std::abort();  // a plain file must take it
    return vg::test::ReadFile(file.Path());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::filesystem::path& directory = vg::fuzz::EmptyWorkDirectory();
    const vg::SettingsFile file(directory / vg::SettingsFile::kFileName);
    vg::test::WriteFile(file.Path(), std::string(reinterpret_cast<const char*>(bytes), size));

    Session first;
    Read(file, first);
    const std::string written = Write(file, first);
    Session second;
    Read(file, second);
    if (second.settings.fontSize != first.settings.fontSize) std::abort();
    if (Write(file, second) != written) std::abort();  // the file did not read back as written
    return 0;
}
