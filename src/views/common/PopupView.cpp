#include "views/common/PopupView.h"

#include <QPainter>

#include "platform/ControlId.h"
#include "views/common/QtFontMetrics.h"
#include "views/common/Transient.h"

namespace vg {

namespace {

constexpr int kBorder = 1;
// The text control lies one pixel inside the border.
constexpr int kInset = kBorder + 1;

// The text control: draws the lines the rectangle was measured by, one row of line height plus
// both vertical margins each, so no line is clipped or wrapped differently.
class PopupText : public QWidget {
  public:
    PopupText(QWidget* parent, const PopupGeometry& geometry)
        : QWidget(parent), geometry_(geometry) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void SetText(const QString& text) {
        text_ = text.toStdU16String();
        update();
    }

    // The box was made its widest line plus both margins wide, so the text wraps at the box's
    // width less the margins; a box of the owner's size (a word too wide for it) shows what
    // fits.
    std::vector<std::u16string_view> Lines() const {
        const int wrapWidth = parentWidget()->width() - 2 * geometry_.horizontalMargin;
        auto lines = WrapPopupText(text_, wrapWidth, QtFontMetrics(font()));
        if (!lines) return {text_};
        return *lines;
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(font());
        p.setPen(Qt::black);
        const int lineHeight =
            geometry_.lineHeight != 0 ? geometry_.lineHeight : QtFontMetrics(font()).LineHeight();
        const int rowHeight = lineHeight + 2 * geometry_.verticalMargin;
        QRect row(geometry_.horizontalMargin - kInset, 0, width(), rowHeight);
        for (std::u16string_view line : Lines()) {
            p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, ToQString(line));
            row.translate(0, rowHeight);
        }
    }

  private:
    const PopupGeometry& geometry_;
    std::u16string text_;
};

}  // namespace

PopupView::PopupView(QWidget* owner, const QFont& normalFont) : QWidget(owner) {
    SetControlId(this, kPopupId);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    auto* text = new PopupText(this, geometry_);
    SetControlId(text, kTextId);
    text->setFont(normalFont);
    textControl_ = text;
    CloseOnEscape(this, [this] { Show(0); });
    hide();
}

void PopupView::SetText(const QString& text) {
    text_ = text;
    update();
}

void PopupView::SetMargins(int horizontal, int vertical) {
    geometry_.horizontalMargin = horizontal;
    geometry_.verticalMargin = vertical;
}

void PopupView::SetLineHeight(int pixels) {
    geometry_.lineHeight = pixels;
}

PixelRect PopupView::ComputeRect(const PixelRect& owner, const PixelRect& anchor,
                                 const QString& text) const {
    return geometry_.ComputeRect(owner, anchor, text.toStdU16String(),
                                 QtFontMetrics(textControl_->font()));
}

std::vector<std::u16string> PopupView::ShownLines() const {
    const auto lines = static_cast<const PopupText*>(textControl_)->Lines();
    return {lines.begin(), lines.end()};
}

void PopupView::Show(int command) {
    if (command == 0) {
        visible_ = false;
        hide();
        return;
    }
    setGeometry(rect_.left, rect_.top, rect_.Width(), rect_.Height());
    const QRect client = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
    textControl_->setGeometry(client.left() + 1, client.top(), client.width() - 1,
                              client.height() - 1);
    static_cast<PopupText*>(textControl_)->SetText(text_);
    raise();
    show();
    visible_ = true;
}

void PopupView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(Qt::black);
    const int r = width() - 1;
    const int b = height() - 1;
    p.drawRect(0, 0, r, b);
    // The right and bottom edges are doubled, so the box stands off what it covers.
    p.drawLine(1, b - 1, r, b - 1);
    p.drawLine(r - 1, 1, r - 1, b - 1);
}

void PopupView::mousePressEvent(QMouseEvent*) {
    Show(0);
}

}  // namespace vg
