#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vg {

class ContentDatabase;

// Table name -> table number for every catalog table, plus the five pages that exist only in
// the program. Names are compared byte by byte, letter case significant.
class PageDirectory {
public:
    static constexpr const char* kCrClResult = "CrClCalculatorResult";
    static constexpr const char* kDifferentPlaces = "DifferentPlaces";
    static constexpr const char* kBookmarks = "Bookmarks";
    static constexpr const char* kNotes = "Notes";
    static constexpr const char* kNewNote = "NewNote";

    // Fills the directory from the catalog; the first of two equal names keeps its number.
    void Build(ContentDatabase& database);

    std::optional<int> Find(std::string_view name) const;

private:
    std::map<std::string, int, std::less<>> tables_;
};

}  // namespace vg
