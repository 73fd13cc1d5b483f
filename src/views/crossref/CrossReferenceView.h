#pragma once

#include <QPoint>
#include <optional>
#include <string>
#include <vector>

#include "models/CrossReferenceGrid.h"
#include "models/CrossReferenceTable.h"
#include "views/common/PressableTitle.h"
#include "views/common/QtFontMetrics.h"
#include "views/common/ViewWindow.h"
#include "views/crossref/GridStrips.h"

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

    // What a tap at a view point falls on: a grid row and column (-1: the header line or
    // column; -2, -2: nothing), and whether it hit a clipped text's mark or a link.
    struct Hit {
        int row = -2;
        int column = -2;
        bool marker = false;
        bool link = false;
        int visiblePosition = 0;  // the row's line among the visible rows
    };

    CrossReferenceView(ViewContext& context, QWidget* parent);
    ~CrossReferenceView() override;

    // The dialog in which Key and footnote links show their texts.
    void SetTextDialog(TextDialog* dialog) { textDialog_ = dialog; }

    void LoadTable(const CrossReferenceRequest& request) override;
    void Show(int command) override;

    void ScrollHorizontally(ScrollCode code, int thumb = 0);
    void ScrollVertically(ScrollCode code, int thumb = 0);
    Hit HitTest(QPoint at);
    // A left press in the grid, below the title.
    void Tap(QPoint at);
    void ShowKey();
    void Compare();
    void Restore();

    const CrossReferenceTable& Table() const { return table_; }
    int HorizontalPosition() const { return hs_; }
    int VerticalPosition() const { return vs_; }
    int TableLines() const { return lines_; }
    int ContentWidth() const { return contentWidth_; }
    int ContentHeight() const { return contentHeight_; }
    int ColumnWidth(int column) const { return columnWidths_[column]; }
    const PopupView& Tip() const { return *tip_; }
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
    int ColumnX(int column) const;
    int RowY(int row) const;
    int VisiblePosition(int row) const { return RowY(row) / grid::kLineHeight; }
    int ColumnMeasure(int column) const;
    int MaxHorizontal() const;
    int MaxVertical() const;
    int CellAreaRight() const;
    // The width of the column header and cell strips the view shows.
    int StripViewWidth() const;
    // Asks for a paint of what paintEvent draws, the corner box and the strips, where no child
    // covers them.
    void UpdateGrid();
    QRect RowHeaderText(int row) const;
    QRect ColumnHeaderText(int column) const;
    QRect CellText(int row, int column) const;

    // Redraws what the strips must show at the current positions: from scratch after a load,
    // Compare or Restore; otherwise by shifting them and drawing the exposed bands.
    void Redraw();
    void ResetScrolling();
    void DrawEverything();
    void UpdateVisibleRows();
    void UpdateVisibleColumns();
    // Gives columns that came into view their widths from their cells; true when any column
    // changed width, which moves every column to its right.
    bool MeasureVisibleColumns();
    void DrawRows(int top, int bottom);
    void DrawColumns(int left, int right);
    void DrawCells(const QRect& band);
    void DrawRowHeader(int row);
    void DrawColumnHeader(int column);
    void DrawCell(int row, int column);
    void ToggleHighlight(const GridHeader& header);
    void PlaceScrollBars();
    void ShowFootnote(std::vector<LinkSpan>& links, int& hitLink);
    void ShowTip(const Hit& hit);
    void ScrollTo(int hs, int vs);
    // Moves the grid up (negative) or down by whole table lines.
    void ScrollLines(int lines);

    // Before the table, which measures its texts with it.
    QtFontMetrics normalMetrics_;
    CrossReferenceTable table_;
    TitleStrip* titleBar_;
    PressableTitle title_;
    QScrollBar* horizontalBar_;
    QScrollBar* verticalBar_;
    QPushButton* key_;
    QPushButton* compare_;
    QPushButton* restore_;
    PopupView* tip_;
    TextDialog* textDialog_ = nullptr;
    GridStrips strips_;

    std::vector<int> columnWidths_;
    int hs_ = 0;
    int vs_ = 0;
    int drawnHs_ = 0;
    int drawnVs_ = 0;
    int contentWidth_ = 0;
    int contentHeight_ = 0;
    int cellAreaWidth_ = 0;
    int lines_ = grid::kInitialLines;
    int firstVisibleRow_ = 0;
    int lastVisibleRow_ = -1;
    int firstVisibleColumn_ = 0;
    int lastVisibleColumn_ = -1;
    bool fullRedraw_ = true;
    // A middle-button drag pans the grid from where it stood at the press.
    std::optional<QPoint> panStart_;
    int panHs_ = 0;
    int panVs_ = 0;
    // Wheel turns short of a whole step, across and down.
    QPoint wheelTurn_;
};

}  // namespace vg
