#pragma once

#include <QAbstractButton>
#include <QPainter>
#include <QPixmap>

#include "platform/ScaleFactor.h"
#include "resources/Bitmaps.h"

namespace vg {

// An owner-drawn button: its pressed face while held down, else its normal face; a dotted
// ring inside the face while it has the keyboard focus. Each face is drawn from its bitmap when
// it is first shown, so that a face never seen (a pressed face until the first press, the
// buttons of a view not yet opened) costs nothing; and again once the window scale changes.
class FaceButton : public QAbstractButton {
  public:
    FaceButton(QWidget* parent, int normalBitmap, int pressedBitmap)
        : QAbstractButton(parent), normal_{normalBitmap, {}}, pressed_{pressedBitmap, {}} {
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    bool event(QEvent* event) override {
        if (event->type() == ScaleFactorChange()) {
            normal_.pixmap = QPixmap();
            pressed_.pixmap = QPixmap();
            update();
        }
        return QAbstractButton::event(event);
    }

    void paintEvent(QPaintEvent*) override {
        Face& face = isDown() ? pressed_ : normal_;
        if (face.pixmap.isNull()) face.pixmap = LoadBitmap(face.bitmap);
        QPainter p(this);
        p.drawPixmap(0, 0, face.pixmap);
        if (hasFocus()) {
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.drawRect(rect().adjusted(2, 2, -3, -3));
        }
    }

  private:
    struct Face {
        int bitmap;
        QPixmap pixmap;
    };
    Face normal_;
    Face pressed_;
};

}  // namespace vg
