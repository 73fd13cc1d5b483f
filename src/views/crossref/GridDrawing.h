#pragma once

#include <QBrush>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;

namespace vg {

class CrossReferenceGeometry;
class CrossReferenceTable;
class SharedFonts;
struct LinkSpan;

// The grid as the view shows it: the corner box, the column headers, the row headers and the
// cells, kept in an off-screen picture in the view's coordinates and device pixels, from which
// every paint is copied.
//
// Draw draws any part of the grid at the geometry's scroll positions from scratch. A scroll
// shifts the picture by whole device pixels and draws only the parts the shift exposed; at a
// fractional scale it draws everything again, so that every picture equals the one drawn from
// scratch at the same positions.
class GridDrawing {
  public:
    GridDrawing(const SharedFonts& fonts, CrossReferenceTable& table,
                const CrossReferenceGeometry& geometry);

    // Makes the picture for the geometry's view width and table lines at this pixel ratio,
    // unless it is that already; true when it made one, which is blank until drawn.
    bool Resize(qreal ratio);
    // The whole grid anew.
    void DrawAll();
    // The part of the grid in the area (view coordinates) anew.
    void Draw(const QRect& area);
    // Brings the picture from the positions it shows to the geometry's.
    void Scroll();
    // Copies the picture onto the view.
    void Paint(QPainter& painter) const;

    // The view's part that the picture holds: the corner box, the header line, the row headers
    // and the cells.
    QRect Area() const;
    // The picture drawn from scratch at the geometry's positions: what the view must show.
    QImage FromScratch();
    const QImage& Picture() const { return picture_; }

  private:
    // The marks of clipped texts, at the device pixel ratio of the moment.
    void LoadMarkers();
    struct Part;
    std::vector<Part> Parts() const;
    // Draws the part of the grid within the device-pixel area into the image.
    void DrawInto(QImage& image, const QRect& deviceArea);
    void DrawCorner(QPainter& p);
    void DrawColumnHeaders(QPainter& p, const QRectF& area);
    void DrawRowHeaders(QPainter& p, const QRectF& area);
    void DrawCells(QPainter& p, const QRectF& area);
    // A header's or cell's box: its text rectangle grown by 3 pixels across and 1 up and down,
    // filled, outlined in grey, with the clipped-text mark of `markerBand` in its lower right
    // corner when `marked`.
    void DrawBox(QPainter& p, const QRect& text, const QBrush& fill, bool marked, int markerBand);
    // One line of text in the rectangle, clipped to it: centred (cells) or left-aligned
    // (headers). Link runs are drawn blue in the link font, `linkShift` lower; each link's hot
    // rectangle, moved by `toTable` into table coordinates, is written back into its span.
    void DrawText(QPainter& p, const QRect& text, const QString& label,
                  std::vector<LinkSpan>& links, bool centred, int linkShift, QPoint toTable);
    // Exclusive-or of every pixel with white.
    static void Invert(QPainter& p, const QRect& area);
    // The columns' part starts right of the row headers' box, their first text 3 further.
    int ColumnsLeft() const;
    int FirstTextLeft() const;
    const QBrush& BandBrush(bool band) const { return band ? blue_ : yellow_; }
    QRect ToDevice(const QRect& area) const;
    QRectF ToView(const QRect& deviceArea) const;

    const SharedFonts& fonts_;
    CrossReferenceTable& table_;
    const CrossReferenceGeometry& geometry_;
    QImage picture_;
    qreal ratio_ = 1;
    int drawnHs_ = 0;
    int drawnVs_ = 0;
    QPixmap markers_[2];  // by band: on yellow, on blue
    QBrush blue_;
    QBrush yellow_;
};

}  // namespace vg
