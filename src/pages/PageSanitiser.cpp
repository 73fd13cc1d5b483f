#include "pages/PageSanitiser.h"

#include <algorithm>
#include <array>

#include "pages/HtmlTagScanner.h"
#include "pages/TableNesting.h"

namespace vg {

namespace {

using Kind = HtmlPiece::Kind;

// <BR> and the tags that begin a new block: each costs the layout a line.
constexpr std::array<std::string_view, 21> kLineBreakTags = {
    "br", "p",      "div", "li", "dt", "dd", "h1",   "h2", "h3",         "h4",     "h5",
    "h6", "center", "pre", "hr", "ul", "ol", "menu", "dl", "blockquote", "address"};

// Attributes by which a tag names a file for the viewer to load.
constexpr std::array<std::string_view, 5> kResourceAttributes = {"src", "background", "lowsrc",
                                                                 "dynsrc", "data"};

constexpr std::size_t kLongestReference = 120;

std::size_t FindIgnoringCase(std::string_view text, std::string_view part, std::size_t from) {
    const auto found = std::search(
        text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), part.begin(), part.end(),
        [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
    return found == text.end() ? std::string_view::npos
                               : static_cast<std::size_t>(found - text.begin());
}

// Style text in which the viewer could read one of its own extensions ("-qt-table-type" makes a
// frame of any element), directly or through an escape or a character reference.
bool IsOpaqueStyle(std::string_view css) {
    return css.find('\\') != std::string_view::npos || css.find('&') != std::string_view::npos ||
           FindIgnoringCase(css, "qt-", 0) != std::string_view::npos;
}

void AddStyleReferences(std::string_view css, const std::string& where,
                        std::vector<std::string>& references) {
    for (std::string_view marker : {"url(", "@import"}) {
        for (std::size_t at = FindIgnoringCase(css, marker, 0); at != std::string_view::npos;
             at = FindIgnoringCase(css, marker, at + marker.size())) {
            const std::size_t end = css.find_first_of(");", at);
            std::string_view reference = css.substr(
                at, end == std::string_view::npos ? std::string_view::npos : end - at + 1);
            references.push_back(where + " " + std::string(reference.substr(0, kLongestReference)));
        }
    }
}

void AddReferences(const HtmlPiece& tag, std::vector<std::string>& references) {
    for (const auto& [name, value] : tag.attributes) {
        const bool resource =
            std::ranges::find(kResourceAttributes, name) != kResourceAttributes.end() ||
            (name == "href" && tag.name == "link");
        if (resource)
            references.push_back(tag.name + " " + name + "=\"" +
                                 value.substr(0, kLongestReference) + "\"");
        else if (name == "style")
            AddStyleReferences(value, tag.name + " style", references);
    }
}

bool IsLineBreak(const HtmlPiece& piece) {
    return piece.kind == Kind::StartTag &&
           std::ranges::find(kLineBreakTags, piece.name) != kLineBreakTags.end();
}

}  // namespace

std::string PageSanitiser::Sanitise(std::string_view html) {
    std::string out;
    out.reserve(html.size());
    PageHtmlFindings findings;
    Walk(html, &out, findings);
    return out;
}

PageHtmlFindings PageSanitiser::Inspect(std::string_view html) {
    PageHtmlFindings findings;
    Walk(html, nullptr, findings);
    return findings;
}

void PageSanitiser::Walk(std::string_view html, std::string* out, PageHtmlFindings& findings) {
    const auto pass = [out](std::string_view text) {
        if (out) out->append(text);
    };
    HtmlTagScanner scanner(html);
    TableNesting tables(kMaxTableDepth);
    // An open style element: where it began in the output, and its sheet, which the viewer reads
    // at the end tag as one text: the tags inside the element are not passed on.
    bool inStyle = false;
    std::size_t styleStart = 0;
    std::string styleSheet;
    const auto endStyle = [&] {
        AddStyleReferences(styleSheet, "style", findings.references);
        if (IsOpaqueStyle(styleSheet) && out) out->resize(styleStart);
        inStyle = false;
        styleSheet.clear();
    };

    HtmlPiece piece;
    while (scanner.Next(piece)) {
        if (inStyle) {
            if (piece.kind == Kind::Text) {
                styleSheet += piece.raw;
                pass(piece.raw);
            } else if (piece.Is(Kind::EndTag, "style")) {
                pass(piece.raw);
                endStyle();
            }
            continue;
        }
        if (piece.kind == Kind::Unreadable) continue;
        if (piece.kind == Kind::StartTag) {
            AddReferences(piece, findings.references);
            const std::string* style = piece.Attribute("style");
            if (style && IsOpaqueStyle(*style)) continue;
            if (piece.name == "style" && !piece.selfClosing) {
                inStyle = true;
                styleStart = out ? out->size() : 0;
            }
        }
        if (TableNesting::IsTableMarkup(piece)) {
            const TableNesting::Verdict verdict = tables.Take(piece);
            if (verdict.keep) {
                pass(verdict.opening);
                pass(piece.raw);
            } else if (verdict.rowOrCellDropped) {
                pass(" ");
            }
            continue;
        }
        if (IsLineBreak(piece) && ++findings.lineBreaks > kMaxLineBreaks) {
            pass(" ");
            continue;
        }
        pass(piece.raw);
    }
    if (inStyle) endStyle();
    findings.tableDepth = tables.DeepestDepth();
}

}  // namespace vg
