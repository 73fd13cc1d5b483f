#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace vg {

// A form whose controls stand at fixed positions, laid out for the handheld's view: in a
// larger view it moves as a whole, and the controls keep their places within it.
class FixedForm {
  public:
    // The handheld's view, for which such forms were laid out.
    static constexpr QSize kLaidOutFor{240, 268};

    // Where a form of `form`'s size goes in a view of any size: centred, and against the top or
    // the left edge where the view is no larger than the form that way.
    static QPoint CentredOrigin(const QSize& view, const QSize& form = kLaidOutFor);

    // Moves the view's own controls, all but `spanning` (a strip across the whole view), so
    // that the form stands at `origin`; they were placed for a form at (0, 0).
    void MoveTo(QWidget& view, QPoint origin, const QWidget* spanning = nullptr);
    // Where the form stands in the view.
    QPoint Origin() const { return origin_; }

  private:
    QPoint origin_;
};

}  // namespace vg
