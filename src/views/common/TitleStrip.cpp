#include "views/common/TitleStrip.h"

#include <QPainter>

namespace vg {

namespace {
constexpr int kBorder = 1;
}  // namespace

TitleStrip::TitleStrip(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TitleStrip::SetText(const QString& text) {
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
    p.drawText(rect().adjusted(kBorder, kBorder, -kBorder, -kBorder),
               alignment_ | Qt::AlignTop | Qt::TextWordWrap, text_);
}

}  // namespace vg
