#include "userdata/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string_view>

#include "text/HexDigit.h"

namespace vg {

namespace {
// Lines are read in pieces of at most this many characters, as by a 767-byte line buffer.
constexpr std::size_t kLinePiece = 766;

// The divider ratio as "%5.5f" writes it in the C locale. The program's locale may use a decimal
// comma, and a file written under one locale must read back under any other.
std::string FormatRatio(float ratio) {
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, static_cast<double>(ratio),
                                      std::chars_format::fixed, 5);
    std::string formatted(text, error == std::errc() ? end : text);
    constexpr std::size_t kWidth = 5;
    if (formatted.size() < kWidth) formatted.insert(0, kWidth - formatted.size(), ' ');
    return formatted;
}

// The decimal fraction at the start of the text, as strtof reads it in the C locale: leading
// white space and a sign are skipped, reading stops at the first character that does not fit,
// and a text without a number gives 0.
float ParseRatio(std::string_view text) {
    std::size_t start = text.find_first_not_of(" \t\n\v\f\r");
    if (start == std::string_view::npos) return 0;
    text.remove_prefix(start);
    bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    float value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) return 0;
    return negative ? -value : value;
}

std::optional<int> HexField(std::string_view text, std::size_t& at, std::size_t digits) {
    if (text.size() < at + digits) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const int digit = HexDigit(text[at + i]);
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
    }
    at += digits;
    return value;
}

// "HItem=" + table field (2 hex digits) + record count (4) + records (4 each) + "|" + title.
std::optional<StoredPlace> ParseHistoryLine(std::string_view afterEquals) {
    const std::size_t bar = afterEquals.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    std::size_t at = 0;
    std::optional<int> field = HexField(afterEquals, at, 2);
    std::optional<int> count = HexField(afterEquals, at, 4);
    if (!field || !count) return std::nullopt;
    StoredPlace place;
    place.tableField = *field;
    for (int i = 0; i < *count; ++i) {
        std::optional<int> record = HexField(afterEquals, at, 4);
        if (!record || at > bar) return std::nullopt;
        place.records.push_back(static_cast<std::uint16_t>(*record));
    }
    std::string_view title = afterEquals.substr(bar + 1);
    if (!title.empty() && title.back() == '\n') title.remove_suffix(1);
    place.title = std::string(title);
    return place;
}

void ReadLine(std::string_view line, Settings& settings,
              const std::function<void(StoredPlace)>& addEntry) {
    const std::size_t start = line.find_first_not_of(" \t\r\v\f");
    if (start == std::string_view::npos) return;
    line.remove_prefix(start);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || line.front() == ';') return;
    const std::string value(line.substr(equals + 1));
    // Keys match by prefix, case-sensitively, in this order.
    if (line.starts_with("Version")) return;
    if (line.starts_with("Div")) {
        settings.dividerRatio = ParseRatio(value);
    } else if (line.starts_with("FontSize")) {
        settings.fontSize = std::atoi(value.c_str());
    } else if (line.starts_with("ShowSplash")) {
        settings.showSplash = std::atoi(value.c_str()) != 0 ? 1 : 0;
    } else if (line.starts_with("HItem")) {
        if (std::optional<StoredPlace> place = ParseHistoryLine(line.substr(equals + 1)))
            addEntry(std::move(*place));
    }
}
// The settings file opened for reading as a text stream, only when it is a regular file: a FIFO
// or a device in its place would block the open or never end.
struct Opened {
    std::FILE* file = nullptr;
    bool missing = false;  // there is no file at all
};

Opened OpenForReading(const std::filesystem::path& path) {
    Opened opened;
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) {
        opened.missing = errno == ENOENT;
        return opened;
    }
    if (!S_ISREG(before.st_mode)) return opened;
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        opened.missing = errno == ENOENT;
        return opened;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !(opened.file = ::fdopen(fd, "r")))
        ::close(fd);
    return opened;
}

// Writes the text to a new file of a unique name beside `path` (never following a link in its
// place), with the permissions `mode` when given, and puts it on disk; its name, or nothing when
// that failed.
std::optional<std::filesystem::path> WriteTemporary(const std::filesystem::path& path,
                                                    const std::string& text,
                                                    std::optional<mode_t> mode) {
    static std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path temporary = path;
        temporary +=
            ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(random() % 1000000);
        int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return std::nullopt;
        if (mode) ::fchmod(fd, *mode);
        std::size_t done = 0;
        while (done < text.size()) {
            ssize_t written = ::write(fd, text.data() + done, text.size() - done);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) break;
            done += static_cast<std::size_t>(written);
        }
        bool complete = done == text.size() && ::fsync(fd) == 0;
        if (::close(fd) != 0 || !complete) {
            ::unlink(temporary.c_str());
            return std::nullopt;
        }
        return temporary;
    }
    return std::nullopt;
}

// Puts the rename on disk too.
void SyncDirectory(const std::filesystem::path& file) {
    std::filesystem::path directory = file.has_parent_path() ? file.parent_path() : ".";
    int fd = ::open(directory.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

bool SettingsFile::CanChange() const {
    struct stat status {};
    if (::stat(file_.c_str(), &status) != 0) return errno == ENOENT;
    return (status.st_mode & 0222) != 0 && ::access(file_.c_str(), W_OK) == 0;
}

std::string SettingsFile::ConditionMessage() const {
    if (CanChange()) return {};
    return "The settings file " + file_.string() +
           " cannot be changed: it is kept as it is, and the history and settings of this session "
           "will not be saved.";
}

bool SettingsFile::Read(Settings& settings,
                        const std::function<void(StoredPlace)>& addEntry) const {
    settings.dividerRatio = 0.45f;
    settings.showSplash = 1;
    std::FILE* in = OpenForReading(file_).file;
    if (!in) return false;
    char line[kLinePiece + 1];
    while (std::fgets(line, sizeof line, in)) ReadLine(line, settings, addEntry);
    std::fclose(in);
    settings.showSplash = 0;
    return true;
}

bool SettingsFile::Write(const Settings& settings, const std::vector<StoredPlace>& entries) const {
    // Only a missing file may be replaced: one that is there but cannot be read (a FIFO, a
    // directory, a file without read permission) may hold a history the defaults would lose.
    Opened existing = OpenForReading(file_);
    if (existing.file) std::fclose(existing.file);
    if (!existing.file && !existing.missing) return false;
    // A file the user made read-only is kept as it is; one that is replaced keeps its
    // permissions.
    if (!CanChange()) return false;
    struct stat status {};
    std::optional<mode_t> mode;
    if (existing.file && ::stat(file_.c_str(), &status) == 0) mode = status.st_mode & 07777;

    std::string text = "[GENERAL]\nProduct=Vantrel Guide\nVersion=6.1.0\nPlatform=ARM\n\n[VIEW]\n";
    text += "Div=" + FormatRatio(settings.dividerRatio) + "\n";
    text += "FontSize=" + std::to_string(settings.fontSize) + "\n";
    text += "ShowSplash=" + std::to_string(settings.showSplash) + "\n\n[History]\n";
    char number[16];
    for (const StoredPlace& place : entries) {
        std::snprintf(number, sizeof number, "%02hx%04hx",
                      static_cast<unsigned short>(place.tableField),
                      static_cast<unsigned short>(place.records.size()));
        text += "HItem=" + std::string(number);
        for (std::uint16_t record : place.records) {
            std::snprintf(number, sizeof number, "%04hx", record);
            text += number;
        }
        // A line feed inside a title would end the line early and break the entry.
        std::string title = place.title;
        for (char& c : title)
            if (c == '\n' || c == '\r') c = ' ';
        text += '|' + title + '\n';
    }

    std::error_code error;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
    std::optional<std::filesystem::path> temporary = WriteTemporary(file_, text, mode);
    if (!temporary) return false;
    if (::rename(temporary->c_str(), file_.c_str()) != 0) {
        ::unlink(temporary->c_str());
        return false;
    }
    SyncDirectory(file_);
    return true;
}

}  // namespace vg
