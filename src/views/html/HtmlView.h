#pragma once

#include <optional>
#include <string>

#include "pages/HtmlPageTarget.h"
#include "views/common/ViewWindow.h"

namespace vg {

class HtmlViewer;
class TitleStrip;

// The view that shows composed pages: a title strip across the top (white on black, only its
// lower border inside the view) and the HTML viewer below it. Pressing the strip opens it
// downward to the whole word-wrapped title for as long as the stylus stays down.
class HtmlView : public ViewWindow, public HtmlPageTarget {
    Q_OBJECT
  public:
    static constexpr int kTitleBarId = 1001;
    static constexpr int kViewerId = 1000;
    static constexpr int kTitleStripHeight = 18;

    HtmlView(const ViewContext& context, QWidget* parent, const QFont* titleFont);
    ~HtmlView() override;

    void SetHideTitle(bool hide) override { hideTitle_ = hide; }
    void SetPage(std::string_view title, const std::string& html) override;
    void SetCopyText(std::string_view text) override;
    void Show(int command) override;
    void GoToAnchor(std::string_view anchor) override;
    void SetTitleAlignment(int alignment) override;
    void ApplyZoom();

    bool HideTitle() const { return hideTitle_; }
    int TitleHeight() const { return titleHeight_; }
    bool TitleExpanded() const { return titleExpanded_; }
    int TitleWidth() const { return titleWidth_; }
    TitleStrip* TitleBar() const { return titleBar_; }
    HtmlViewer* Viewer() const { return viewer_; }

  signals:
    // A tap on a link of the page: its target as 8-bit text.
    void linkFollowed(const std::string& link);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void OnHotspot(const QString& target);
    // The wrapped height of the page's title at `width`; 0 for a page without one.
    int MeasureTitle(int width) const;

    TitleStrip* titleBar_;
    HtmlViewer* viewer_;
    std::u16string title_;
    int titleHeight_ = 0;
    bool titleExpanded_ = false;
    int titleWidth_ = 0;
    bool hideTitle_ = false;
    QString copyText_;
    // An anchor asked for while the view was hidden; the jump happens once it is laid out.
    std::optional<QString> pendingAnchor_;
    // A page given while the view is hidden is laid out when it shows, at the size it shows at,
    // not once at its old size and again when shown.
    bool pendingLayout_ = false;
};

}  // namespace vg
