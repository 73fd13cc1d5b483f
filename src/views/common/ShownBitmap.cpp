#include "views/common/ShownBitmap.h"

#include <QEvent>
#include <QLabel>

#include "platform/ScaleFactor.h"
#include "resources/Bitmaps.h"

namespace vg {

namespace {
// Watches the label it belongs to for a change of the window scale and, for a strip, of its
// width.
class BitmapKeeper : public QObject {
  public:
    BitmapKeeper(QLabel& label, int bitmap, bool strip)
        : QObject(&label), label_(label), bitmap_(bitmap), strip_(strip) {
        label.installEventFilter(this);
    }

    void Load() {
        label_.setPixmap(strip_ ? LoadStrip(bitmap_, label_.width()) : LoadBitmap(bitmap_));
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == ScaleFactorChange() || (strip_ && event->type() == QEvent::Resize))
            Load();
        return false;
    }

  private:
    QLabel& label_;
    int bitmap_;
    bool strip_;
};
}  // namespace

void ShowBitmap(QLabel& label, int bitmap) {
    (new BitmapKeeper(label, bitmap, false))->Load();
}

void ShowStrip(QLabel& label, int strip) {
    (new BitmapKeeper(label, strip, true))->Load();
}

}  // namespace vg
