#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vg {

// One piece of page HTML, cut exactly where the viewer's HTML parser cuts it.
struct HtmlPiece {
    enum class Kind {
        Text,         // characters between tags, as written
        StartTag,     // <name ...>
        EndTag,       // </name ...>
        Declaration,  // <!-- comment --> or <!DOCTYPE ...>: shows nothing
        Unreadable,   // a tag whose name is not plain letters and digits as written
    };

    Kind kind = Kind::Text;
    std::string_view raw;  // the piece's bytes
    std::string name;      // start and end tags: the name in lower case
    // Start tags: each attribute's lower-case name and its value as written, without quotes.
    std::vector<std::pair<std::string, std::string>> attributes;
    // Start tags: a "/" after the attributes ("<TR/>") closes the element at once.
    bool selfClosing = false;

    bool Is(Kind k, std::string_view tagName) const { return kind == k && name == tagName; }
    // The value of the attribute, or nothing.
    const std::string* Attribute(std::string_view attributeName) const;
};

// Cuts UTF-8 page HTML into text and tags by the viewer's own rules: a "<" always opens a tag
// (spaces may follow it); a comment runs to "-->"; an attribute value in quotes may hold ">";
// a tag ends at the first ">" after its attributes. A name is read as the viewer reads it (up to
// a space, "=", "<", ">" or "/>"), and one that is quoted, holds a character reference or
// anything but ASCII letters and digits is Unreadable: the viewer may decode it to a name of its
// own, so callers must not pass such a tag on.
class HtmlTagScanner {
  public:
    explicit HtmlTagScanner(std::string_view html) : html_(html) {}

    // The next piece; false at the end of the text.
    bool Next(HtmlPiece& piece);

  private:
    // Bytes of the whitespace character at `at` (the viewer's Unicode spaces), or 0.
    std::size_t SpaceAt(std::size_t at) const;
    void SkipSpaces(std::size_t& at) const;
    // One word as the viewer's parser reads it: quoted in "" or '' (a \' does not close the
    // latter), else up to a space, "=", "<", ">" or "/>". `quoted` tells which.
    std::string_view Word(std::size_t& at, bool& quoted) const;
    void SkipPastClose(std::size_t& at) const;
    void ReadAttributes(std::size_t& at, HtmlPiece& piece) const;

    std::string_view html_;
    std::size_t pos_ = 0;
};

}  // namespace vg
