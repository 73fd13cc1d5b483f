#pragma once

#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <string_view>

namespace vg {

// The HTML viewer control: a page arrives as source text (cleared, added, ended), links are
// reported with their target exactly as written, and the control never navigates by itself nor
// loads anything a page names. The page is bounded before it is laid out (PageSanitiser).
class HtmlViewer : public QTextBrowser {
    Q_OBJECT
  public:
    static constexpr int kDefaultZoom = 2;

    explicit HtmlViewer(QWidget* parent);

    void Clear();
    void AddText(const QString& source);
    void AddText(std::string_view utf8Source);
    // The source is complete: lays the page out from its top.
    void EndOfSource();
    void GoToAnchor(const QString& name);
    // Marks every whole-word occurrence of the words, until the next page, and scrolls to the
    // first one at or below the top of the view (a search result opened at its section).
    void HighlightWords(const QStringList& words);
    // 1 smaller, 2 normal, 3 larger.
    void SetZoomLevel(int level);
    int ZoomLevel() const { return zoomLevel_; }
    // The source as the control last laid it out, before its own adjustments.
    const QString& Source() const { return source_; }

  signals:
    // A tap on a link: the link's HREF, unchanged.
    void hotspot(const QString& target);

  protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A new width wraps the text anew; the line at the top stays at the top.
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ApplyDefaultFont();

    QString source_;
    QString releasedHref_;
    int zoomLevel_ = kDefaultZoom;
};

}  // namespace vg
