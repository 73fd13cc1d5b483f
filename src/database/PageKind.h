#pragma once

namespace vg {

// Page kinds of the page-info table: each names the view that shows the page.
enum PageKind : int {
    kProgramPage = 0,
    kDualListPage = 501,
    kTreeHtmlPage = 1000,
    kTablePage = 1002,
    kCrossReferencePage = 1004,
    kPepPage = 1005,
    kIndexPage = 1006,
    kKeyPage = 1007,
    kPlainTextPage = 2001,
    kFigurePage = 4000,
};

}  // namespace vg
