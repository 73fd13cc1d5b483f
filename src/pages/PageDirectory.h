#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vg {

class ContentDatabase;

// Table name -> table number for every catalog table, plus the six pages that exist only in
// the program. Names are compared byte by byte, letter case significant.
class PageDirectory {
  public:
    // Pages of the handbook that the program opens by name.
    static constexpr const char* kIndex = "Index_01";
    static constexpr const char* kIndexLabels = "Index_labels";
    static constexpr const char* kQuickReference = "Menu_01";
    static constexpr const char* kCredits = "Credits";
    static constexpr const char* kAbout = "About";
    static constexpr const char* kAboutMaker = "AboutZELMOR";
    static constexpr const char* kLegitimacyNotice = "LegitimacyNotice";
    static constexpr const char* kCrClCalculator = "CrClCalculator";
    // The dosing pages the calculator's result links to, for a normal and a reduced clearance.
    static constexpr const char* kNormalDosing = "T10d_01";
    static constexpr const char* kReducedDosing = "T17a_01";

    // The pages that exist only in the program, numbered after the last catalog table.
    static constexpr const char* kCrClResult = "CrClCalculatorResult";
    static constexpr const char* kDifferentPlaces = "DifferentPlaces";
    static constexpr const char* kBookmarks = "Bookmarks";
    static constexpr const char* kNotes = "Notes";
    static constexpr const char* kNewNote = "NewNote";
    static constexpr const char* kSearch = "Search";

    // Fills the directory from the catalog; the first of two equal names keeps its number.
    void Build(ContentDatabase& database);

    std::optional<int> Find(std::string_view name) const;

  private:
    std::map<std::string, int, std::less<>> tables_;
};

}  // namespace vg
