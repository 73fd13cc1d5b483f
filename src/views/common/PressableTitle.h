#pragma once

#include <QPoint>
#include <QRect>
#include <string_view>

class QShortcut;

namespace vg {

class TitleStrip;

// The title strip across the top of a view, as the view handles it: placed so that only its
// lower border shows, and, while the stylus holds it left of the title's width, opened
// downward to the height of its word-wrapped title.
class PressableTitle {
  public:
    static constexpr int kStripHeight = 18;

    explicit PressableTitle(TitleStrip& strip) : strip_(strip) {}

    // Sets the UTF-8 title and measures its wrapped height for `width`.
    void SetTitle(std::string_view title, int width);
    // Lays the strip over the top of `client`, measures the title for its width and shows it.
    void Place(const QRect& client);
    // A press in the view at `at`: true when it opened the title.
    bool Press(const QPoint& at);
    // A release: true when it closed the title.
    bool Release();
    bool IsOpen() const { return open_; }
    int TitleHeight() const { return titleHeight_; }

  private:
    void Measure(int width);

    TitleStrip& strip_;
    int titleHeight_ = kStripHeight;
    int titleWidth_ = 0;
    bool open_ = false;
    QShortcut* escape_ = nullptr;  // closes the open title
};

}  // namespace vg
