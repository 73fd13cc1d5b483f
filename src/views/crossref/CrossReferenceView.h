#pragma once

#include <QPoint>
#include <optional>

#include "models/CrossReferenceGeometry.h"
#include "models/CrossReferenceGrid.h"
#include "models/CrossReferenceTable.h"
#include "views/common/PressableTitle.h"
#include "views/common/QtFontMetrics.h"
#include "views/common/ViewWindow.h"
#include "views/crossref/GridDrawing.h"
#include "views/crossref/GridTip.h"

class QPushButton;
class QScrollBar;

namespace vg {

class PopupView;
class TextDialog;
class TitleStrip;

// The cross-reference grid ("t_crossreference"): a table of texts with fixed row and column
// headers under the page's title, scroll bars, and the Key, Restore and Compare buttons. Taps on
// headers highlight rows and columns, Compare keeps only the highlighted ones, Restore brings
// the rest back; clipped texts and cells open in the tip pop-up, links open their footnotes.
// The view handles the input; GridDrawing draws, GridTip opens what a tap shows.
class CrossReferenceView : public ViewWindow, public CrossReferenceLoader {
    Q_OBJECT
  public:
    static constexpr int kViewId = 1000;
    static constexpr int kHorizontalBarId = 1001;
    static constexpr int kVerticalBarId = 1002;
    static constexpr int kTitleBarId = 1003;
    static constexpr int kKeyId = 0;
    static constexpr int kCompareId = 1;
    static constexpr int kRestoreId = 2;

    CrossReferenceView(ViewContext& context, QWidget* parent);
    ~CrossReferenceView() override;

    // The dialog in which Key and footnote links show their texts.
    void SetTextDialog(TextDialog* dialog) { tip_.SetTextDialog(dialog); }

    void LoadTable(const CrossReferenceRequest& request) override;
    void Show(int command) override;
    // Links are drawn in the link font, which the font size changes.
    void ApplyFontSize();

    void ScrollHorizontally(ScrollCode code, int thumb = 0);
    void ScrollVertically(ScrollCode code, int thumb = 0);
    // A left press in the grid, below the title.
    void Tap(QPoint at);
    void ShowKey() { tip_.ShowKey(); }
    void Compare();
    void Restore();

    const CrossReferenceTable& Table() const { return table_; }
    const CrossReferenceGeometry& Geometry() const { return geometry_; }
    GridDrawing& Drawing() { return drawing_; }
    int HorizontalPosition() const { return geometry_.Hs(); }
    int VerticalPosition() const { return geometry_.Vs(); }
    int TableLines() const { return geometry_.Lines(); }
    int ContentWidth() const { return geometry_.ContentWidth(); }
    int ContentHeight() const { return geometry_.ContentHeight(); }
    int ColumnWidth(int column) const { return geometry_.ColumnWidth(column); }
    const PopupView& Tip() const { return tip_.Popup(); }
    const TitleStrip& TitleBar() const { return *titleBar_; }
    bool TitleOpen() const { return title_.IsOpen(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A header cut short shows its whole label as a tip.
    bool event(QEvent* event) override;

  private:
    // Draws the whole grid anew at the top left, as a load, Compare and Restore leave it.
    void DrawFromTheTop();
    void ScrollTo(int hs, int vs);
    // Moves the grid up (negative) or down by whole table lines.
    void ScrollLines(int lines);
    void PlaceScrollBars();
    // Asks for a paint of the grid where no child covers it.
    void UpdateGrid();

    // Before the table, which measures its texts with it.
    QtFontMetrics normalMetrics_;
    CrossReferenceTable table_;
    CrossReferenceGeometry geometry_;
    GridDrawing drawing_;
    TitleStrip* titleBar_;
    PressableTitle title_;
    QScrollBar* horizontalBar_;
    QScrollBar* verticalBar_;
    QPushButton* key_;
    QPushButton* compare_;
    QPushButton* restore_;
    GridTip tip_;
    // A middle-button drag pans the grid from where it stood at the press.
    std::optional<QPoint> panStart_;
    int panHs_ = 0;
    int panVs_ = 0;
    // Wheel turns short of a whole step, across and down.
    QPoint wheelTurn_;
};

}  // namespace vg
