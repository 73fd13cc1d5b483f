#include "models/GridLinks.h"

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

}  // namespace

LinkedText TakeLinksApart(std::string_view text) {
    LinkedText linked;
    std::size_t done = 0;  // where the text after the last link starts
    for (std::size_t start = text.find(kLinkStart); start != text.npos;
         start = text.find(kLinkStart, done)) {
        LinkSpan span;
        const std::size_t quote = FindOrEnd(text, '"', start + kLinkStart.size());
        const std::size_t closingQuote = FindOrEnd(text, '"', quote + 1);
        if (quote < text.size())
            span.target = text.substr(
                quote + 1, std::min<std::size_t>(closingQuote - quote - 1, kGridLinkLength));
        const std::size_t anchor = std::min(FindOrEnd(text, '>', start) + 1, text.size());
        const std::size_t anchorEnd = FindOrEnd(text, '<', anchor);

        linked.text += text.substr(done, start - done);
        span.first = Utf8Length(linked.text);
        linked.text += text.substr(anchor, anchorEnd - anchor);
        span.last = Utf8Length(linked.text) - 1;
        linked.links.push_back(std::move(span));
        done = std::min(FindOrEnd(text, '>', anchorEnd) + 1, text.size());
    }
    linked.text += text.substr(done);
    return linked;
}

}  // namespace vg
