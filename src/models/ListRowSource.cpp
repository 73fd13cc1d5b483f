/*
 * Matches typed text to a list row and shortens UTF-8 text without splitting a character; both the
 * halving and the row-by-row search return the topmost matching row.
 */
#include "models/ListRowSource.h"

namespace vg {

namespace {
constexpr std::size_t kMaxKeyBytes = 511;

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// A key longer than the search buffer keeps its whole characters only.
std::string_view CutKey(std::string_view key) {
    if (key.size() <= kMaxKeyBytes) return key;
    std::size_t end = kMaxKeyBytes;
    while (end > 0 && IsContinuation(key[end])) --end;
    return key.substr(0, end);
}

int FindSorted(const ListRowSource& rows, std::string_view key) {
    const int count = rows.RowCount();
    if (count <= 0) return -1;
    int low = 0;
    int high = count - 1;
    int middle = 0;
    while (low <= high) {
        middle = (low + high) / 2;
        if (rows.CompareRow(middle, key) < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    // The first row not below the key is the last one probed or the one after it. With three rows
    // and matches at 1 and 2, the probes are 1 then 0, and the second test finds row 1.
    if (rows.CompareRow(middle, key) == 0) return middle;
    if (middle < count - 1 && rows.CompareRow(middle + 1, key) == 0) return middle + 1;
    return -1;
}
}  // namespace

int FindPrefix(const ListRowSource& rows, std::string_view key, bool sorted) {
    key = CutKey(key);
    if (key.empty()) return -1;
    if (sorted) return FindSorted(rows, key);
    for (int row = 0; row < rows.RowCount(); ++row)
        if (rows.CompareRow(row, key) == 0) return row;
    return -1;
}

std::string CutToCharacters(std::string_view text, int count) {
    if (count <= 0) return {};
    std::size_t end = 0;
    for (int characters = 0; end < text.size(); ++end) {
        if (IsContinuation(text[end])) continue;
        // Stops at the lead byte after the last wanted character, so that character's continuation
        // bytes stay in.
        if (characters == count) break;
        ++characters;
    }
    return std::string(text.substr(0, end));
}

}  // namespace vg
