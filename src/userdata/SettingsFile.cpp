#include "userdata/SettingsFile.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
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
}  // namespace

bool SettingsFile::Read(Settings& settings,
                        const std::function<void(StoredPlace)>& addEntry) const {
    settings.dividerRatio = 0.45f;
    settings.showSplash = 1;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!in.eof()) line += '\n';
        for (std::size_t at = 0; at < line.size(); at += kLinePiece)
            ReadLine(std::string_view(line).substr(at, kLinePiece), settings, addEntry);
    }
    settings.showSplash = 0;
    return true;
}

bool SettingsFile::Write(const Settings& settings, const std::vector<StoredPlace>& entries) const {
    std::error_code error;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
    std::filesystem::path temporary = file_;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        char number[64];
        out << "[GENERAL]\nProduct=Vantrel Guide\nVersion=6.1.0\nPlatform=ARM\n\n[VIEW]\n"
            << "Div=" << FormatRatio(settings.dividerRatio) << "\nFontSize=" << settings.fontSize
            << "\nShowSplash=" << settings.showSplash << "\n\n[History]\n";
        for (const StoredPlace& place : entries) {
            std::snprintf(number, sizeof number, "%02hx%04hx",
                          static_cast<unsigned short>(place.tableField),
                          static_cast<unsigned short>(place.records.size()));
            out << "HItem=" << number;
            for (std::uint16_t record : place.records) {
                std::snprintf(number, sizeof number, "%04hx", record);
                out << number;
            }
            // A line feed inside a title would end the line early and break the entry.
            std::string title = place.title;
            for (char& c : title)
                if (c == '\n' || c == '\r') c = ' ';
            out << '|' << title << '\n';
        }
        out.flush();
        if (!out) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, file_, error);
    return !error;
}

}  // namespace vg
