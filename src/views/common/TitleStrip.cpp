/*
 * Paints a black strip with white text wrapped to its inside width. Each repaint asks Lines for
 * the wrapped lines, which are rebuilt when wrappedWidth_ differs from the width asked for; a new
 * text or font sets it to -1 to force that.
 */
#include "views/common/TitleStrip.h"

#include <QEvent>
#include <QPainter>
#include <QStaticText>

#include "views/common/QtFontMetrics.h"

namespace vg {

namespace {
constexpr int kBorder = 1;
}  // namespace

TitleStrip::TitleStrip(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // paintEvent fills the whole rectangle, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TitleStrip::SetText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    wrappedWidth_ = -1;
    update();
}

void TitleStrip::SetAlignment(Qt::Alignment horizontal) {
    // The new alignment shows at the next repaint.
    alignment_ = horizontal;
}

void TitleStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setPen(Qt::white);
    p.setFont(font());
    // The lines the height measure counted, so that the opened strip ends with its last line.
    const QRect inside = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
    const int lineHeight = QtFontMetrics(font()).LineHeight();
    QRect line(inside.left(), inside.top(), inside.width(), lineHeight);
    for (const QStaticText& wrapped : Lines(inside.width())) {
        qreal x = line.left();
        // Room left beside the text: 80 pixels of text in a 200-pixel line leave 120, of which
        // centring puts 60 on the left and right alignment all 120.
        const qreal spare = line.width() - wrapped.size().width();
        if (alignment_ & Qt::AlignHCenter) x += spare / 2;
        if (alignment_ & Qt::AlignRight) x += spare;
        p.setClipRect(line);
        p.drawStaticText(QPointF(x, line.top()), wrapped);
        line.translate(0, lineHeight);
    }
}

void TitleStrip::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) wrappedWidth_ = -1;
    QWidget::changeEvent(event);
}

const std::vector<QStaticText>& TitleStrip::Lines(int width) {
    if (width == wrappedWidth_) return lines_;
    // The wrapped lines are views into this string, so it has to outlive the loop.
    const std::u16string text = text_.toStdU16String();
    lines_.clear();
    for (std::u16string_view wrapped : WrapText(text, width, QtFontMetrics(font()))) {
        QStaticText line(ToQString(wrapped));
        // Keeps a title with angle brackets from being read as markup.
        line.setTextFormat(Qt::PlainText);
        line.prepare(QTransform(), font());
        lines_.push_back(line);
    }
    wrappedWidth_ = width;
    return lines_;
}

}  // namespace vg
