#pragma once

#include <QStaticText>
#include <QWidget>
#include <vector>

namespace vg {

// The static strip across the top of a view: white text on black, word-wrapped from its top
// line, aligned left, centred or right. Taps pass through to the view beneath.
class TitleStrip : public QWidget {
    Q_OBJECT
  public:
    explicit TitleStrip(QWidget* parent);

    void SetText(const QString& text);
    const QString& Text() const { return text_; }
    void SetAlignment(Qt::Alignment horizontal);
    Qt::Alignment Alignment() const { return alignment_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // The text's lines wrapped to `width`, kept until the text, the width or the font changes;
    // each keeps its glyph layout, so that a repaint does not shape the text again.
    const std::vector<QStaticText>& Lines(int width);

    QString text_;
    std::vector<QStaticText> lines_;
    int wrappedWidth_ = -1;
    Qt::Alignment alignment_ = Qt::AlignHCenter;
};

}  // namespace vg
