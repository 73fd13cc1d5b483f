#pragma once

#include <QAbstractButton>
#include <QPainter>
#include <QPixmap>

namespace vg {

// An owner-drawn button: its pressed face while held down, else its normal face; a dotted
// ring inside the face while it has the keyboard focus.
class FaceButton : public QAbstractButton {
  public:
    FaceButton(QWidget* parent, const QPixmap& normal, const QPixmap& pressed)
        : QAbstractButton(parent), normal_(normal), pressed_(pressed) {
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawPixmap(0, 0, isDown() ? pressed_ : normal_);
        if (hasFocus()) {
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.drawRect(rect().adjusted(2, 2, -3, -3));
        }
    }

  private:
    QPixmap normal_;
    QPixmap pressed_;
};

}  // namespace vg
