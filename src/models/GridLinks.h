#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "models/PopupRect.h"

namespace vg {

// A link inside a grid label or cell: the characters of its anchor text in the decoded text,
// where it was last drawn and the place it names.
struct LinkSpan {
    int first = -1;      // index of its first character in the decoded (wide) text
    int last = -1;       // index of its last character, inclusive
    PixelRect hot;       // table coordinates, written when the link is drawn; zero before
    std::string target;  // a link address without anchor, at most kGridLinkLength characters
};

// A label or cell with its links taken out: the text as shown (UTF-8) and its links.
struct LinkedText {
    std::string text;
    std::vector<LinkSpan> links;
};

// Replaces each <A HREF="target">anchor</A> by its anchor text and records where that text
// lies, counting characters as the text decodes. A text without "<A HREF" stays as it is; a
// link missing its quotes or closing tag takes what there is, up to the end of the text; an
// opening tag without its ">" is no link, and the text from it on stays as it is.
LinkedText TakeLinksApart(std::string_view text);

}  // namespace vg
