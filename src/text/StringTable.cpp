/*
 * Finds message texts by number in a constant table. The views point at string literals, so they
 * stay valid for the whole run.
 */
#include "text/StringTable.h"

namespace vg {

namespace {
struct Entry {
    int id;
    std::string_view text;
};

constexpr Entry kStrings[] = {
    {kStrAppTitle, "Vantrel Guide 2006"},
    {kStrWindowClass, "Vg06"},
    {kStrConfirmExit, "Are you sure you want to exit?"},
    {kStrDatabaseDamaged, "Database files are missing or damaged."},
    {kStrNoBookmarkHere, "You can't place a bookmark here."},
    {kStrBookmarkExists, "You can't place a bookmark here. Bookmark exists."},
};
}  // namespace

std::string_view StringTableEntry(int id) {
    // The numbers have wide gaps, so they are searched for, not used as an index.
    for (const Entry& entry : kStrings)
        if (entry.id == id) return entry.text;
    return {};
}

}  // namespace vg
