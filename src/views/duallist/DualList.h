#pragma once

#include "models/DualListPage.h"
#include "views/common/ViewWindow.h"

class QLabel;

namespace vg {

class FakeListView;
class TitleStrip;

// A page of two cross-linked lists, one above the other with a picture strip between them:
// choosing an entry in either list selects its counterpart in the other.
class DualList : public ViewWindow {
    Q_OBJECT
  public:
    static constexpr int kStripId = 1000;
    static constexpr int kTitleBarId = 3000;
    static constexpr int kTitleStripHeight = 18;

    DualList(ViewContext& context, QWidget* parent);

    // Shows the page that holds the place's table; the page already loaded stays as it is.
    std::optional<std::string> LoadPlace(const PlaceRequest& place) override;
    void Show(int command) override;
    // The upper list takes the keys.
    void TakeFocus() override;

    FakeListView& UpperList() const { return *upper_; }
    FakeListView& LowerList() const { return *lower_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    DualListPage page_;
    TitleStrip* titleBar_;
    QLabel* strip_;
    FakeListView* upper_;
    FakeListView* lower_;
    int titleHeight_ = 0;
    bool titleExpanded_ = false;
};

}  // namespace vg
