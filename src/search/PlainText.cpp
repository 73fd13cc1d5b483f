#include "search/PlainText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace vg {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The text a character reference stands for, or nothing when it is not one we know.
bool DecodeReference(std::string_view name, std::string& out) {
    static constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
    for (const auto& [known, text] : kNamed)
        if (Lower(name) == known) {
            out += text;
            return true;
        }
    if (name.size() < 2 || name[0] != '#') return false;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string digits(name.substr(hex ? 2 : 1));
    if (digits.empty() || digits.size() > 7) return false;
    char* end = nullptr;
    const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
    if (*end != '\0') return false;
    AppendUtf8(out, static_cast<std::uint32_t>(code));
    return true;
}

// The value of attribute `name` in a tag's text, or empty.
std::string Attribute(std::string_view tag, std::string_view name) {
    const std::string lower = Lower(tag);
    std::size_t at = 0;
    while ((at = lower.find(name, at)) != std::string::npos) {
        const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(lower[at - 1]));
        std::size_t next = at + name.size();
        while (next < tag.size() && tag[next] == ' ') ++next;
        if (starts && next < tag.size() && tag[next] == '=') {
            ++next;
            while (next < tag.size() && tag[next] == ' ') ++next;
            if (next >= tag.size()) return {};
            const char quote = tag[next];
            if (quote == '"' || quote == '\'') {
                const std::size_t close = tag.find(quote, next + 1);
                return std::string(tag.substr(
                    next + 1, close == std::string_view::npos ? tag.npos : close - next - 1));
            }
            const std::size_t stop = tag.find_first_of(" >", next);
            return std::string(
                tag.substr(next, stop == std::string_view::npos ? tag.npos : stop - next));
        }
        at = next;
    }
    return {};
}

class TextBuilder {
  public:
    void Space() { pendingSpace_ = !out_.text.empty(); }
    void Append(std::string_view text) {
        for (const char c : text) {
            if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
                Space();
                continue;
            }
            if (pendingSpace_) out_.text += ' ';
            pendingSpace_ = false;
            out_.text += c;
        }
    }
    void Anchor(std::string name) {
        const std::size_t offset = out_.text.size() + (pendingSpace_ ? 1 : 0);
        out_.anchors.push_back({offset, std::move(name)});
    }
    PlainText Take() { return std::move(out_); }

  private:
    PlainText out_;
    bool pendingSpace_ = false;
};

}  // namespace

PlainText HtmlToPlainText(std::string_view html) {
    TextBuilder builder;
    std::size_t at = 0;
    while (at < html.size()) {
        const char c = html[at];
        if (c == '<') {
            const std::size_t close = html.find('>', at + 1);
            if (close == std::string_view::npos) break;  // a tag cut short shows nothing
            const std::string_view tag = html.substr(at + 1, close - at - 1);
            const std::string_view body = tag.starts_with('/') ? tag.substr(1) : tag;
            const std::string name = Lower(body.substr(0, body.find_first_of(" \t\r\n/")));
            if (name == "a") {
                std::string anchor = Attribute(tag, "name");
                if (!anchor.empty()) builder.Anchor(std::move(anchor));
            } else if (name != "b" && name != "i" && name != "u" && name != "font" &&
                       name != "sup" && name != "sub" && name != "span") {
                builder.Space();
            }
            at = close + 1;
        } else if (c == '&') {
            const std::size_t semicolon = html.find(';', at + 1);
            std::string decoded;
            if (semicolon != std::string_view::npos && semicolon - at <= 10 &&
                DecodeReference(html.substr(at + 1, semicolon - at - 1), decoded)) {
                builder.Append(decoded);
                at = semicolon + 1;
            } else {
                builder.Append("&");
                ++at;
            }
        } else {
            const std::size_t next = html.find_first_of("<&", at);
            builder.Append(html.substr(at, next == std::string_view::npos ? html.npos : next - at));
            at = next == std::string_view::npos ? html.size() : next;
        }
    }
    return builder.Take();
}

}  // namespace vg
