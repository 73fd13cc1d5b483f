#pragma once

#include <QWidget>

namespace vg {

// A one-pixel ring in the highlight colour around a control while it has the keyboard focus,
// for controls whose own drawing shows none (a list or tree with nothing selected). It lies
// over the control, lets every click through and follows the control's place.
class FocusRing : public QWidget {
  public:
    explicit FocusRing(QWidget* control);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* control_;
};

}  // namespace vg
