#include "cli/NotesExport.h"

#include "text/HtmlEscape.h"

namespace vg {

namespace {
// The text escaped, each line break ("\r\n", "\n" or "\r") a <br>.
std::string HtmlLines(std::string_view text) {
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        out += EscapeHtml(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        out += "<br>";
        // A "\r\n" is stepped over as one break, so "a\r\nb" becomes a<br>b with a single <br>. At
        // the end of the text substr returns what is left, so a final lone "\r" steps by 1.
        start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return out;
}
}  // namespace

std::string NotesAsHtml(const std::vector<Note>& notes) {
    std::string page =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Notes</title>\n"
        "</head>\n<body>\n<h1>Notes</h1>\n";
    for (const Note& note : notes) {
        page += "<h2>" + EscapeHtml(note.title) + "</h2>\n";
        page += "<p>" + HtmlLines(note.text) + "</p>\n";
    }
    return page + "</body>\n</html>\n";
}

std::string NotesAsText(const std::vector<Note>& notes) {
    std::string text;
    for (const Note& note : notes) text += note.title + '\n' + note.text + "\n\n";
    return text;
}

}  // namespace vg
