#pragma once

#include <QPoint>
#include <QSize>
#include <memory>
#include <optional>
#include <string>

#include "models/FigureGeometry.h"
#include "userdata/ImageStore.h"
#include "views/common/PressableTitle.h"
#include "views/common/ViewWindow.h"

class QFrame;
class QLabel;
class QScrollBar;

namespace vg {

class TableCursor;
class TitleStrip;

// One figure of the handbook: its title across the top and its picture below, scrolled with
// the two bars, the wheel or by dragging the stylus over it. The picture comes from the image
// store; the title and the figure's number from the figure table.
class FigureView : public ViewWindow {
    Q_OBJECT
  public:
    static constexpr int kViewId = 1000;  // the window's object name is its class, "t_figure"
    static constexpr int kTitleId = 1001;
    static constexpr int kPictureId = 1002;
    static constexpr int kHorizontalBarId = 1003;
    static constexpr int kVerticalBarId = 1004;
    static constexpr int kCornerBoxId = 1005;

    FigureView(ViewContext& context, QWidget* parent);
    ~FigureView() override;

    // The figure of the table whose record number is `record`.
    std::optional<std::string> LoadPlace(const PlaceRequest& place) override;
    // Reads title and picture. A record the table has no row for gives the page's title and
    // no picture.
    void LoadFigure(int table, int record);
    // The figure's title (UTF-8), the page's title in the history.
    const std::string& CopyTitle() const { return title_; }
    void Show(int command) override;
    // Lays the figure out again in the view rectangle, still scrolled where it was.
    void Refit() override;

    const FigureGeometry& Geometry() const { return geometry_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Places the title, the picture and the bars for the geometry as it stands, and shows.
    void PlaceAndShow();
    void OnBarAction(FigureGeometry::Axis axis, int action);
    // Moves the picture to the current offsets and the bars' thumbs with it.
    void PlaceAtOffsets();
    void PlaceBar(QScrollBar* bar, bool shown, const QRect& where, int pictureSide, int page,
                  int offset);
    // A press there opens the title: only a title of more than one line has more to show.
    bool TitleOpens() const;

    ContentDatabase& database_;
    ImageStore images_;
    std::unique_ptr<TableCursor> cursor_;
    std::string title_;
    FigureGeometry geometry_;
    TitleStrip* titleStrip_;
    PressableTitle titleBar_;
    QLabel* picture_;
    QScrollBar* horizontalBar_;
    QScrollBar* verticalBar_;
    QFrame* cornerBox_;
    QSize pictureSize_;
    std::optional<QPoint> dragFrom_;
    // Wheel turns smaller than a notch, kept until they add up to one.
    QPoint wheelRest_;
};

}  // namespace vg
