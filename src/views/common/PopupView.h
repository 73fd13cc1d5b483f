#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "models/PopupRect.h"

namespace vg {

// A small bordered box laid over a list or tree beside a clipped entry, with the entry's whole
// text word-wrapped in it, until the next tap. Its owner sets text, margins and line height,
// places it (with ComputeRect or a rectangle of its own) and shows it; a tap on it hides it.
class PopupView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kPopupId = 1030;
    static constexpr int kTextId = 2040;

    PopupView(QWidget* owner, const QFont& normalFont);

    void SetText(const QString& text);
    void SetMargins(int horizontal, int vertical);
    void SetLineHeight(int pixels);
    void SetRect(const PixelRect& rect) { rect_ = rect; }
    // Where the text goes for an entry whose text lies in `anchor`, inside `owner` (both in the
    // owner's client coordinates).
    PixelRect ComputeRect(const PixelRect& owner, const PixelRect& anchor,
                          const QString& text) const;
    // 0 hides; anything else places the box on its rectangle and shows it on top.
    void Show(int command);
    bool IsVisible() const { return visible_; }
    const QString& Text() const { return text_; }
    // The lines the shown box draws, one per row.
    std::vector<std::u16string> ShownLines() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QWidget* textControl_;
    PixelRect rect_;
    QString text_;
    PopupGeometry geometry_;
    bool visible_ = false;
};

}  // namespace vg
