#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/HandbookModel.h"

namespace vg {

// The tables a link can name: table name -> table field (table number + 1).
class LinkTargets {
  public:
    // A later name that is already present is ignored, as the page directory does.
    void Add(const std::string& name, int tableField);
    std::optional<int> FieldOf(std::string_view name) const;
    const std::string* NameOf(int tableField) const;

  private:
    std::map<std::string, int, std::less<>> fields_;
    std::map<int, std::string> names_;
};

// The link targets of a handbook: each of its tables, the tables the writer generates after
// them, and then the program's own pages, which follow the last table.
LinkTargets LinkTargetsFor(const HandbookModel& handbook);

// A reference that cannot be resolved; the message says which and why.
class LinkReferenceError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// Authors write links by table name: "{@NAME}" (record 0), "{@NAME:RECORD}" and
// "{@NAME:RECORD#ANCHOR}". Expanding replaces each with its link address "L%02x%04x[#ANCHOR]",
// and "{@}" with a literal "{@". Throws LinkReferenceError for a malformed reference, an unknown
// name, a record above 65535 or a table field that a link address cannot hold.
std::string ExpandLinks(std::string_view text, const LinkTargets& targets);

// The inverse, for unpacking: every link address that stands alone as the whole text or as an
// HREF attribute's value, and that expands back to exactly itself, becomes a reference;
// a literal "{@" becomes "{@}". ExpandLinks(SymbolizeLinks(t)) == t for every text t.
std::string SymbolizeLinks(std::string_view text, const LinkTargets& targets);

}  // namespace vg
