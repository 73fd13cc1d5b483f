#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "search/SearchDocument.h"

namespace Xapian {
class Query;
class TermGenerator;
}  // namespace Xapian

namespace vg {

// The phrases a query needs, checked in a place's own text. The index keeps no word positions,
// so a phrase matches every place that holds its words anywhere; this keeps the places that
// hold them side by side, in order, within one of the indexed texts. Only phrases every match
// must hold are checked (not those in an alternative or after NOT).
class PhraseFilter {
  public:
    explicit PhraseFilter(const Xapian::Query& query);
    ~PhraseFilter();

    bool Empty() const { return phrases_.empty(); }
    bool Matches(const SearchDocument& document) const;

  private:
    bool Holds(std::string_view text, const std::vector<std::string>& phrase) const;

    // Each phrase's words as the index holds them (stemmed), in order.
    std::vector<std::vector<std::string>> phrases_;
    std::unique_ptr<Xapian::TermGenerator> terms_;
};

}  // namespace vg
