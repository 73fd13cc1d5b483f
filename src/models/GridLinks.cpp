#include "models/GridLinks.h"

#include <algorithm>

#include "database/CrossReferenceLayout.h"
#include "text/Utf8.h"

namespace vg {

namespace {

constexpr std::string_view kLinkStart = "<A HREF";

// The position after `from` where `c` is, or the end of the text.
std::size_t FindOrEnd(std::string_view text, char c, std::size_t from) {
    const std::size_t at = from < text.size() ? text.find(c, from) : text.npos;
    return at == text.npos ? text.size() : at;
}

// The target between the first two double quotes of the link's opening tag, cut to its length.
std::string Target(std::string_view tag) {
    const std::size_t quote = tag.find('"');
    if (quote == tag.npos) return {};
    const std::size_t closingQuote = FindOrEnd(tag, '"', quote + 1);
    return std::string(
        tag.substr(quote + 1, std::min<std::size_t>(closingQuote - quote - 1, kGridLinkLength)));
}

}  // namespace

LinkedText TakeLinksApart(std::string_view text) {
    LinkedText linked;
    std::size_t done = 0;  // where the text after the last link starts
    for (std::size_t start = text.find(kLinkStart); start != text.npos;
         start = text.find(kLinkStart, done)) {
        const std::size_t tagEnd = text.find('>', start);
        // An opening tag that never ends is no link: it stays in the text as it stands.
        if (tagEnd == text.npos) break;
        LinkSpan span;
        span.target = Target(text.substr(start + kLinkStart.size(), tagEnd - start));
        const std::size_t anchorEnd = FindOrEnd(text, '<', tagEnd + 1);

        linked.text += text.substr(done, start - done);
        span.first = Utf8Length(linked.text);
        linked.text += text.substr(tagEnd + 1, anchorEnd - tagEnd - 1);
        span.last = Utf8Length(linked.text) - 1;
        linked.links.push_back(std::move(span));
        done = std::min(FindOrEnd(text, '>', anchorEnd) + 1, text.size());
    }
    linked.text += text.substr(done);
    return linked;
}

}  // namespace vg
