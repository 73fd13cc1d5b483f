#include "pages/TableNesting.h"

#include <algorithm>
#include <array>

namespace vg {

namespace {
constexpr std::array<std::string_view, 10> kTableMarkup = {
    "table", "tr", "td", "th", "thead", "tbody", "tfoot", "caption", "col", "colgroup"};

bool IsCell(std::string_view name) {
    return name == "td" || name == "th";
}
}  // namespace

bool TableNesting::IsTableMarkup(const HtmlPiece& piece) {
    return (piece.kind == HtmlPiece::Kind::StartTag || piece.kind == HtmlPiece::Kind::EndTag) &&
           std::ranges::find(kTableMarkup, piece.name) != kTableMarkup.end();
}

TableNesting::Verdict TableNesting::Take(const HtmlPiece& piece) {
    const bool rowOrCell = piece.name == "tr" || IsCell(piece.name);
    if (piece.kind == HtmlPiece::Kind::EndTag) return EndTag(piece.name);
    if (piece.selfClosing) return {false, {}, rowOrCell};
    Verdict verdict = StartTag(piece.name);
    verdict.rowOrCellDropped = rowOrCell && !verdict.keep;
    return verdict;
}

TableNesting::Verdict TableNesting::Opened(std::string_view opening) {
    deepest_ = std::max(deepest_, Depth());
    return {Depth() <= maxDepth_, opening, false};
}

TableNesting::Verdict TableNesting::StartTag(const std::string& name) {
    if (name == "table") {
        std::string_view opening;
        // A table too deep to pass changes nothing around it.
        if (!tables_.empty() && tables_.back() != Open::Cell && Depth() < maxDepth_) {
            opening = tables_.back() == Open::Nothing ? "<tr><td>" : "<td>";
            tables_.back() = Open::Cell;
        }
        tables_.push_back(Open::Nothing);
        return Opened(opening);
    }
    if (name == "tr") {
        std::string_view opening;
        if (tables_.empty()) {
            tables_.push_back(Open::Nothing);
            opening = "<table>";
        }
        tables_.back() = Open::Row;
        return Opened(opening);
    }
    if (IsCell(name)) {
        std::string_view opening;
        if (tables_.empty()) {
            tables_.push_back(Open::Nothing);
            opening = "<table><tr>";
        } else if (tables_.back() == Open::Nothing) {
            opening = "<tr>";
        }
        tables_.back() = Open::Cell;
        return Opened(opening);
    }
    return {};  // row groups, captions and columns
}

TableNesting::Verdict TableNesting::EndTag(const std::string& name) {
    if (tables_.empty()) return {};
    const bool keep = Depth() <= maxDepth_;
    Open& open = tables_.back();
    if (name == "table") {
        tables_.pop_back();
    } else if (name == "tr" && open != Open::Nothing) {
        open = Open::Nothing;
    } else if (IsCell(name) && open == Open::Cell) {
        open = Open::Row;
    } else {
        return {};  // closes nothing open here
    }
    return {keep, {}, false};
}

}  // namespace vg
