#pragma once

#include <string>
#include <vector>

#include "database/PageKind.h"
#include "pages/PageComposer.h"

namespace vg {

// One entry of a table page as a page of its own: the entry's name as a heading, then each
// non-empty content field under its label, with numbered anchors other pages can jump to.
class ContentPage : public PageComposer {
  public:
    static constexpr int kAllColumns = -1;

    ContentPage(ContentDatabase& database, HtmlPageTarget& target);

    void SetEntry(int table, int record);
    void SetPageKind(int kind) { pageKind_ = kind; }
    int PageKind() const { return pageKind_; }
    void Compose(int columns = kAllColumns);
    // One entry of a table page, under its own title.
    std::optional<std::string> LoadPlace(const PlaceRequest& place) override;
    // The title without a closing ":".
    std::string CopyTitle() const override;
    // The labels of the sections the page gave anchors, in anchor order: entry e names the
    // section anchored "e", which is what the jump list offers.
    const std::vector<std::string>& Sections() const { return sections_; }

  private:
    void AppendBreadcrumb(int level, int row);
    void AppendContent(int level, int levelCount, int row);

    int table_ = -1;
    int record_ = 0;
    int pageKind_ = kTablePage;
    std::vector<std::string> sections_;
};

}  // namespace vg
