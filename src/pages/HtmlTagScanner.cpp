#include "pages/HtmlTagScanner.h"

#include <algorithm>

namespace vg {

namespace {

constexpr std::string_view kParagraphSeparator = "\xE2\x80\xA9";

bool IsPlainName(std::string_view word) {
    return !word.empty() && std::ranges::all_of(word, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace

const std::string* HtmlPiece::Attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes)
        if (key == attributeName) return &value;
    return nullptr;
}

std::size_t HtmlTagScanner::SpaceAt(std::size_t at) const {
    if (at >= html_.size()) return 0;
    const auto byte = [&](std::size_t i) {
        return at + i < html_.size() ? static_cast<unsigned char>(html_[at + i]) : 0u;
    };
    const unsigned lead = byte(0);
    if (lead == ' ' || (lead >= 0x09 && lead <= 0x0D)) return 1;
    if (lead == 0xC2 && (byte(1) == 0x85 || byte(1) == 0xA0)) return 2;  // U+0085, U+00A0
    if (lead == 0xE1 && byte(1) == 0x9A && byte(2) == 0x80) return 3;    // U+1680
    if (lead == 0xE2 && byte(1) == 0x80 &&
        (byte(2) <= 0x8A || byte(2) == 0xA8 || byte(2) == 0xA9 || byte(2) == 0xAF) &&
        byte(2) >= 0x80)
        return 3;  // U+2000-200A, 2028, 2029, 202F
    if (lead == 0xE2 && byte(1) == 0x81 && byte(2) == 0x9F) return 3;  // U+205F
    if (lead == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) return 3;  // U+3000
    return 0;
}

void HtmlTagScanner::SkipSpaces(std::size_t& at) const {
    // The parser's space skipping stops at a paragraph separator, which its words end at.
    while (std::size_t length = SpaceAt(at)) {
        if (html_.substr(at, length) == kParagraphSeparator) return;
        at += length;
    }
}

std::string_view HtmlTagScanner::Word(std::size_t& at, bool& quoted) const {
    const std::size_t start = at;
    quoted = at < html_.size() && (html_[at] == '"' || html_[at] == '\'');
    if (quoted) {
        const char quote = html_[at++];
        while (at < html_.size()) {
            const char c = html_[at++];
            if (c == quote && (quote == '"' || html_[at - 2] != '\\')) break;
        }
        return html_.substr(start, at - start);
    }
    while (at < html_.size()) {
        const char c = html_[at];
        if (c == '>' || c == '<' || c == '=' || SpaceAt(at) ||
            (c == '/' && at + 1 < html_.size() && html_[at + 1] == '>'))
            break;
        ++at;
    }
    return html_.substr(start, at - start);
}

void HtmlTagScanner::SkipPastClose(std::size_t& at) const {
    const std::size_t close = html_.find('>', at);
    at = close == std::string_view::npos ? html_.size() : close + 1;
}

void HtmlTagScanner::ReadAttributes(std::size_t& at, HtmlPiece& piece) const {
    while (at < html_.size()) {
        SkipSpaces(at);
        if (at >= html_.size() || html_[at] == '>' || html_[at] == '/') return;
        bool quoted = false;
        std::string_view key = Word(at, quoted);
        if (quoted) key = key.substr(1, key.size() >= 2 ? key.size() - 2 : 0);
        if (key.empty()) return;
        SkipSpaces(at);
        std::string_view value = "1";
        if (at < html_.size() && html_[at] == '=') {
            ++at;
            SkipSpaces(at);
            value = Word(at, quoted);
            if (quoted) value = value.substr(1, value.size() >= 2 ? value.size() - 2 : 0);
        }
        if (!value.empty()) piece.attributes.emplace_back(Lower(key), std::string(value));
    }
}

bool HtmlTagScanner::Next(HtmlPiece& piece) {
    if (pos_ >= html_.size()) return false;
    piece = HtmlPiece{};
    const std::size_t start = pos_;
    if (html_[pos_] != '<') {
        pos_ = std::min(html_.find('<', pos_), html_.size());
        piece.raw = html_.substr(start, pos_ - start);
        return true;
    }
    std::size_t at = pos_ + 1;
    SkipSpaces(at);
    bool quoted = false;
    if (at < html_.size() && html_[at] == '!') {
        piece.kind = HtmlPiece::Kind::Declaration;
        if (html_.substr(at + 1, 2) == "--") {
            const std::size_t end = html_.find("-->", at + 3);
            at = end == std::string_view::npos ? html_.size() : end + 3;
        } else {
            SkipPastClose(at);
        }
    } else if (at < html_.size() && html_[at] == '/') {
        ++at;
        const std::string_view name = Word(at, quoted);
        piece.kind =
            !quoted && IsPlainName(name) ? HtmlPiece::Kind::EndTag : HtmlPiece::Kind::Unreadable;
        piece.name = Lower(name);
        SkipPastClose(at);
    } else {
        const std::string_view name = Word(at, quoted);
        piece.kind =
            !quoted && IsPlainName(name) ? HtmlPiece::Kind::StartTag : HtmlPiece::Kind::Unreadable;
        piece.name = Lower(name);
        // Attributes need a space after the name; whatever else follows it is skipped.
        if (SpaceAt(at)) ReadAttributes(at, piece);
        const std::size_t attributesEnd = at;
        SkipPastClose(at);
        piece.selfClosing =
            html_.substr(attributesEnd, at - attributesEnd).find('/') != std::string_view::npos;
    }
    pos_ = std::min(at, html_.size());
    piece.raw = html_.substr(start, pos_ - start);
    return true;
}

}  // namespace vg
