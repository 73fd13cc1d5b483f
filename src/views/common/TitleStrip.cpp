#include "views/common/TitleStrip.h"

#include <QPainter>

#include "views/common/QtFontMetrics.h"

namespace vg {

namespace {
constexpr int kBorder = 1;
}  // namespace

TitleStrip::TitleStrip(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TitleStrip::SetText(const QString& text) {
    if (text == text_) return;
    text_ = text;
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
    const QtFontMetrics metrics(font());
    const std::u16string text = text_.toStdU16String();
    QRect line(inside.left(), inside.top(), inside.width(), metrics.LineHeight());
    for (std::u16string_view wrapped : WrapText(text, inside.width(), metrics)) {
        p.drawText(line, alignment_ | Qt::AlignTop, ToQString(wrapped));
        line.translate(0, metrics.LineHeight());
    }
}

}  // namespace vg
