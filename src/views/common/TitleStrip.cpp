#include "views/common/TitleStrip.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStaticText>
#include <QToolTip>
#include <algorithm>

#include "platform/ScaleFactor.h"
#include "views/common/QtFontMetrics.h"

namespace vg {

namespace {
constexpr int kBorder = 1;
}  // namespace

TitleStrip::TitleStrip(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (parent) parent->installEventFilter(this);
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

QRect TitleStrip::Inside() const {
    return rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
}

int TitleStrip::LinesShown() const {
    // The first line always shows, also on a strip lower than a line.
    return std::max(1, Inside().height() / QtFontMetrics(font()).LineHeight());
}

bool TitleStrip::IsCutShort() {
    const QRect inside = Inside();
    const std::vector<Line>& lines = Lines(inside.width());
    if (static_cast<int>(lines.size()) > LinesShown()) return true;
    return std::any_of(lines.begin(), lines.end(), [&inside](const Line& line) {
        return line.text.size().width() > inside.width();
    });
}

void TitleStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setPen(Qt::white);
    p.setFont(font());
    // The lines the height measure counted, so that the opened strip ends with its last line.
    const QRect inside = Inside();
    const int lineHeight = QtFontMetrics(font()).LineHeight();
    const std::vector<Line>& lines = Lines(inside.width());
    const int shown = std::min(LinesShown(), static_cast<int>(lines.size()));
    const bool cut = IsCutShort();
    QRect box(inside.left(), inside.top(), inside.width(), lineHeight);
    for (int i = 0; i < shown; ++i) {
        p.setClipRect(box);
        if (cut && i == shown - 1) {
            // The last line shown ends the title with a mark that there is more.
            const QString rest =
                fontMetrics().elidedText(text_.mid(lines[i].start), Qt::ElideRight, inside.width());
            p.drawText(box, static_cast<int>(alignment_ | Qt::AlignTop) | Qt::TextSingleLine, rest);
            break;
        }
        qreal x = box.left();
        const qreal spare = box.width() - lines[i].text.size().width();
        if (alignment_ & Qt::AlignHCenter) x += spare / 2;
        if (alignment_ & Qt::AlignRight) x += spare;
        p.drawStaticText(QPointF(x, box.top()), lines[i].text);
        box.translate(0, lineHeight);
    }
}

void TitleStrip::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) wrappedWidth_ = -1;
    QWidget::changeEvent(event);
}

bool TitleStrip::event(QEvent* event) {
    // The lines are laid out by the fonts of the pixel ratio they were first drawn at.
    if (event->type() == ScaleFactorChange()) wrappedWidth_ = -1;
    return QWidget::event(event);
}

bool TitleStrip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && watched == parent() && isVisible()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (geometry().contains(help->pos())) {
            if (IsCutShort())
                QToolTip::showText(help->globalPos(), text_, parentWidget(), geometry());
            else
                QToolTip::hideText();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

const std::vector<TitleStrip::Line>& TitleStrip::Lines(int width) {
    if (width == wrappedWidth_) return lines_;
    const std::u16string text = text_.toStdU16String();
    lines_.clear();
    for (std::u16string_view wrapped : WrapText(text, width, QtFontMetrics(font()))) {
        QStaticText line(ToQString(wrapped));
        line.setTextFormat(Qt::PlainText);
        line.prepare(QTransform(), font());
        lines_.push_back({line, static_cast<int>(wrapped.data() - text.data())});
    }
    wrappedWidth_ = width;
    return lines_;
}

}  // namespace vg
