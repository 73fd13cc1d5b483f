#pragma once

namespace vg {

class CheckContext;

// Checks each page the reader shows as HTML for what the reader will not do with it: files or
// URLs it names (the reader loads none), tables nested deeper than the reader lays out, and more
// line breaks than it shows. Content and plain-text pages are checked as composed; every other
// text, which the reader shows on its own (tree panes, footnotes, keys, decision texts), as a
// page of its own.
void CheckPageHtml(CheckContext& context);

}  // namespace vg
