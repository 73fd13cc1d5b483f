#pragma once

#include <string>
#include <string_view>

namespace vg {

// Where a page composer puts its page: the one HTML view of the reader, or a plain recorder
// when a page is composed without a window (vgtool page, tests).
class HtmlPageTarget {
  public:
    virtual ~HtmlPageTarget() = default;

    // Written before SetPage; true means no title strip, the page fills the whole view.
    virtual void SetHideTitle(bool hide) = 0;
    // Title and HTML are UTF-8.
    virtual void SetPage(std::string_view title, const std::string& html) = 0;
    // Written after SetPage: what Ctrl+C copies while nothing is selected (empty: nothing).
    virtual void SetCopyText(std::string_view text) = 0;
    // 0 hides, anything else shows.
    virtual void Show(int command) = 0;
    virtual void GoToAnchor(std::string_view anchor) = 0;
    // 0 left, 1 centred, 2 right.
    virtual void SetTitleAlignment(int alignment) = 0;
};

// Keeps the last page handed to it; what `vgtool page` prints.
class RecordedPage : public HtmlPageTarget {
  public:
    void SetHideTitle(bool hide) override { hideTitle = hide; }
    void SetPage(std::string_view pageTitle, const std::string& pageHtml) override {
        title = pageTitle;
        html = pageHtml;
        ++loads;
    }
    void SetCopyText(std::string_view text) override { copyText = text; }
    void Show(int command) override { shown = command != 0; }
    void GoToAnchor(std::string_view name) override { anchor = name; }
    void SetTitleAlignment(int value) override { alignment = value; }

    bool hideTitle = false;
    std::string title;
    std::string html;
    std::string copyText;
    std::string anchor;
    int alignment = 1;
    int loads = 0;
    bool shown = false;
};

}  // namespace vg
