#pragma once

#include <QStaticText>
#include <QWidget>
#include <vector>

namespace vg {

// The static strip across the top of a view: white text on black, word-wrapped from its top
// line, aligned left, centred or right. Taps pass through to the view beneath. A title longer
// than the strip shows ends its last shown line with "…", and holding the pointer over it shows
// the whole title as a tip.
class TitleStrip : public QWidget {
    Q_OBJECT
  public:
    explicit TitleStrip(QWidget* parent);

    void SetText(const QString& text);
    const QString& Text() const { return text_; }
    void SetAlignment(Qt::Alignment horizontal);
    Qt::Alignment Alignment() const { return alignment_; }
    // Whether the strip, at its present size, shows less than the whole title.
    bool IsCutShort();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    // The tips of the strip: it lets taps through, so the view beneath is asked for them.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Line {
        QStaticText text;
        int start;  // where it starts in the title
    };
    // The text's lines wrapped to `width`, kept until the text, the width or the font changes;
    // each keeps its glyph layout, so that a repaint does not shape the text again.
    const std::vector<Line>& Lines(int width);
    QRect Inside() const;
    int LinesShown() const;

    QString text_;
    std::vector<Line> lines_;
    int wrappedWidth_ = -1;
    Qt::Alignment alignment_ = Qt::AlignHCenter;
};

}  // namespace vg
