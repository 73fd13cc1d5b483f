#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vg {

// What a page asks of the viewer beyond showing its text.
struct PageHtmlFindings {
    // Each file or URL the page names for the viewer to load: "img src=...", "style url(...)".
    std::vector<std::string> references;
    int tableDepth = 0;  // the deepest table nesting
    int lineBreaks = 0;  // <BR> and tags that begin a new block
};

// Bounds what a page costs the viewer before the viewer sees it, so that every page lays out in
// bounded time and stack. Pages are content, and content comes from outside.
class PageSanitiser {
  public:
    static constexpr int kMaxTableDepth = 8;
    static constexpr int kMaxLineBreaks = 20000;

    // The page as the viewer gets it:
    // - table markup nested deeper than kMaxTableDepth is dropped and its text kept (a dropped
    //   row or cell leaves a space between its words);
    // - after kMaxLineBreaks line breaks, each further one becomes a space;
    // - tags whose name the viewer would decode differently from how it is written are dropped,
    //   as are tags and style sheets that use the viewer's own style extensions or escapes, by
    //   which styles can make frames of any element;
    // - everything else passes byte for byte.
    static std::string Sanitise(std::string_view html);

    // What `vgtool check` reports of a page.
    static PageHtmlFindings Inspect(std::string_view html);

  private:
    static void Walk(std::string_view html, std::string* out, PageHtmlFindings& findings);
};

}  // namespace vg
