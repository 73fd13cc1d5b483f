#include "views/common/ShownBitmap.h"

#include <QEvent>
#include <QLabel>

#include "platform/ScaleFactor.h"
#include "resources/Bitmaps.h"

namespace vg {

namespace {
// Watches the label it belongs to for a change of the window scale.
class BitmapKeeper : public QObject {
  public:
    BitmapKeeper(QLabel& label, int bitmap) : QObject(&label), label_(label), bitmap_(bitmap) {
        label.installEventFilter(this);
    }

    void Load() { label_.setPixmap(LoadBitmap(bitmap_)); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == ScaleFactorChange()) Load();
        return false;
    }

  private:
    QLabel& label_;
    int bitmap_;
};
}  // namespace

void ShowBitmap(QLabel& label, int bitmap) {
    (new BitmapKeeper(label, bitmap))->Load();
}

}  // namespace vg
