/*
 * Converts between the link references authors write by table name and numeric link addresses.
 * ExpandLinks replaces each reference or throws; SymbolizeLinks goes the other way and copies
 * unchanged whatever it could not restore exactly. Both rely on a LinkTargets filled in table
 * order, because a table field is a position counted from 1. The two directions share the
 * character rules for names and anchors, so what one writes the other can parse.
 */
#include "authoring/SymbolicLinks.h"

#include <cctype>

#include "authoring/PdbWriter.h"
#include "pages/PageDirectory.h"
#include "text/LinkAddress.h"

namespace vg {

namespace {

constexpr std::string_view kOpen = "{@";
constexpr int kMaxLinkField = 0xFF;
constexpr int kMaxRecord = 0xFFFF;

bool IsNameCharacter(char c) {
    return c != ':' && c != '#' && c != '{' && c != '}' && c != '"' && c != '\'' &&
           !std::isspace(static_cast<unsigned char>(c));
}

// Unlike a name, an anchor may contain ':' and '#', because only the closing brace can follow it.
// Quotes stay excluded, so a reference can sit inside a quoted attribute.
bool IsAnchorCharacter(char c) {
    return c != '{' && c != '}' && c != '"' && c != '\'' &&
           !std::isspace(static_cast<unsigned char>(c));
}

// The text of a reference beginning at `open` (at "{@"), for messages.
std::string ReferenceText(std::string_view text, std::size_t open) {
    std::size_t close = text.find('}', open);
    std::size_t end =
        close == std::string_view::npos ? std::min(text.size(), open + 40) : close + 1;
    return std::string(text.substr(open, end - open));
}

// Parses the reference at `open`; sets `end` to the position after its "}".
std::string ExpandOne(std::string_view text, std::size_t open, std::size_t& end,
                      const LinkTargets& targets) {
    std::size_t p = open + kOpen.size();
    std::size_t nameStart = p;
    while (p < text.size() && IsNameCharacter(text[p])) ++p;
    std::string_view name = text.substr(nameStart, p - nameStart);
    if (name.empty() && p < text.size() && text[p] == '}') {
        end = p + 1;
        return std::string(kOpen);
    }
    auto malformed = [&]() {
        return LinkReferenceError(
            "malformed link reference " + ReferenceText(text, open) +
            " (write {@NAME}, {@NAME:RECORD} or {@NAME:RECORD#ANCHOR}; {@} for a literal {@)");
    };
    if (name.empty()) throw malformed();
    long record = 0;
    if (p < text.size() && text[p] == ':') {
        std::size_t digits = ++p;
        // Stopping after six digits keeps the number far from overflow while still letting 70000
        // reach the range check below. With seven digits the last one remains at p, so the
        // reference is reported as malformed instead.
        while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p])) &&
               p - digits < 6)
            record = record * 10 + (text[p++] - '0');
        if (p == digits) throw malformed();
    }
    std::string_view anchor;
    if (p < text.size() && text[p] == '#') {
        std::size_t anchorStart = ++p;
        while (p < text.size() && IsAnchorCharacter(text[p])) ++p;
        anchor = text.substr(anchorStart, p - anchorStart);
        if (anchor.empty()) throw malformed();
    }
    if (p >= text.size() || text[p] != '}') throw malformed();
    end = p + 1;

    auto field = targets.FieldOf(name);
    if (!field)
        throw LinkReferenceError("link reference " + ReferenceText(text, open) +
                                 ": no table named " + std::string(name));
    if (*field > kMaxLinkField)
        throw LinkReferenceError("link reference " + ReferenceText(text, open) + ": table " +
                                 std::string(name) + " has table field " + std::to_string(*field) +
                                 ", but a link address holds table fields up to 255 only");
    if (record > kMaxRecord)
        throw LinkReferenceError("link reference " + ReferenceText(text, open) + ": record " +
                                 std::to_string(record) + " is above 65535");
    return MakeLinkAddress(*field, static_cast<int>(record), anchor);
}

bool IsLowerHex(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
}

// The reference for a link address, when it expands back to exactly `link`.
std::optional<std::string> Reference(std::string_view link, const LinkTargets& targets) {
    // Uppercase hex is refused because addresses are written in lowercase: L02001F would come back
    // as L02001f.
    if (link.size() < 7 || link[0] != 'L') return std::nullopt;
    for (std::size_t i = 1; i < 7; ++i)
        if (!IsLowerHex(link[i])) return std::nullopt;
    auto parsed = ParseLinkAddress(link);
    const std::string* name = targets.NameOf(parsed->tableField);
    if (!name || parsed->tableField == 0) return std::nullopt;
    for (char c : *name)
        if (!IsNameCharacter(c)) return std::nullopt;
    std::string anchor = parsed->anchor.value_or("");
    for (char c : anchor)
        if (!IsAnchorCharacter(c)) return std::nullopt;
    // Catches any spelling that the parsed parts do not reproduce and that would otherwise change
    // on the way back.
    if (MakeLinkAddress(parsed->tableField, parsed->record, anchor) != link) return std::nullopt;
    std::string reference = "{@" + *name;
    // With field 2 named DOSE, L02001f becomes {@DOSE:31} and L020000 becomes {@DOSE}. Record 0 is
    // written out when there is an anchor, as in {@DOSE:0#A}.
    if (parsed->record != 0 || !anchor.empty()) reference += ":" + std::to_string(parsed->record);
    if (!anchor.empty()) reference += "#" + anchor;
    return reference + "}";
}

// Looks at exactly the six bytes before the position: href in either case, an equals sign and a
// quote. With spaces around the equals sign there is no match, and SymbolizeLinks copies the
// address unchanged.
bool HrefBefore(std::string_view text, std::size_t position) {
    if (position < 6) return false;
    std::string_view before = text.substr(position - 6, 6);
    if (before[5] != '\'' && before[5] != '"') return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(before[i])) != "href"[i]) return false;
    return before[4] == '=';
}

}  // namespace

void LinkTargets::Add(const std::string& name, int tableField) {
    // A field is entered only along with a new name, so the name NameOf gives leads FieldOf back
    // to the same field. A repeated name adds no entry for its field, and links to that table stay
    // numeric.
    if (fields_.emplace(name, tableField).second) names_.emplace(tableField, name);
}

std::optional<int> LinkTargets::FieldOf(std::string_view name) const {
    auto found = fields_.find(name);
    if (found == fields_.end()) return std::nullopt;
    return found->second;
}

const std::string* LinkTargets::NameOf(int tableField) const {
    auto found = names_.find(tableField);
    return found == names_.end() ? nullptr : &found->second;
}

LinkTargets LinkTargetsFor(const HandbookModel& handbook) {
    LinkTargets targets;
    int field = 0;
    // The field advances even when Add ignores a repeated name, so later tables keep their right
    // numbers. With tables A, B, A the first generated table gets field 4.
    for (const PageModel& page : handbook.pages)
        for (const TableModel& table : page.tables) targets.Add(table.name, ++field);
    for (const char* generated : kGeneratedTableNames) targets.Add(generated, ++field);
    for (const char* page :
         {PageDirectory::kCrClResult, PageDirectory::kDifferentPlaces, PageDirectory::kBookmarks,
          PageDirectory::kNotes, PageDirectory::kNewNote})
        targets.Add(page, ++field);
    return targets;
}

std::string ExpandLinks(std::string_view text, const LinkTargets& targets) {
    std::string out;
    std::size_t done = 0;
    // ExpandOne moves `done` past the closing brace and the search resumes there, so replacement
    // text is not scanned again. Otherwise the {@ produced from {@} would look like a new
    // reference.
    for (std::size_t open = text.find(kOpen); open != std::string_view::npos;
         open = text.find(kOpen, done)) {
        out.append(text.substr(done, open - done));
        out += ExpandOne(text, open, done, targets);
    }
    out.append(text.substr(done));
    return out;
}

std::string SymbolizeLinks(std::string_view text, const LinkTargets& targets) {
    if (auto whole = Reference(text, targets)) return *whole;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // A literal {@} comes out as {@}}: the opener is escaped and the brace copied after it,
        // which expands back to {@}.
        if (text.substr(i).starts_with(kOpen)) {
            out += "{@}";
            i += kOpen.size();
            continue;
        }
        if (text[i] == 'L' && HrefBefore(text, i)) {
            char quote = text[i - 1];
            // The value must end at the same kind of quote that opened it and be an address from
            // end to end.
            std::size_t close = text.find(quote, i);
            if (close != std::string_view::npos) {
                if (auto reference = Reference(text.substr(i, close - i), targets)) {
                    out += *reference;
                    i = close;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

}  // namespace vg
