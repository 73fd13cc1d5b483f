#pragma once

#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <vector>

namespace vg {

class SharedFonts;
struct LinkSpan;

// The grid's three off-screen surfaces (row headers, column headers, cells), in strip
// coordinates: the view's x and the view's y - 15. The view composes the screen from them;
// a scroll shifts a strip by a block copy and draws only the band the shift exposed.
class GridStrips {
  public:
    enum Strip { kRows, kColumns, kCells };

    explicit GridStrips(const SharedFonts& fonts);

    // Makes the strips for `lines` table lines, at the screens' pixel ratio; nothing when they
    // already are that large.
    void Create(int lines);
    QPixmap& Surface(Strip strip) { return pixmaps_[strip]; }
    const QPixmap& Surface(Strip strip) const { return pixmaps_[strip]; }

    // Moves a strip's contents by (dx, dy), as a block copy.
    void Shift(Strip strip, int dx, int dy);
    void FillWhite(Strip strip, const QRect& area);
    // A header's or cell's box: its text rectangle grown by 3 pixels across and 1 up and down,
    // filled, outlined in grey, with the clipped-text mark of `markerBand` in its lower right
    // corner when `marked`.
    void DrawBox(Strip strip, const QRect& text, const QBrush& fill, bool marked, int markerBand);
    // One line of text in the rectangle, clipped to it: centred (cells) or left-aligned
    // (headers). Link runs are drawn blue in the link font; each link's hot rectangle, moved by
    // (hs, vs) into table coordinates, is written back into its span.
    void DrawText(Strip strip, const QRect& text, const QString& label,
                  std::vector<LinkSpan>& links, bool centred, int linkRowShift, int hs, int vs);
    // Exclusive-or of every pixel with white.
    void Invert(Strip strip, const QRect& area);
    // Ends the drawing on every strip, before they are shown.
    void Finish();

    const QBrush& BandBrush(int band) const { return band == 1 ? blue_ : yellow_; }
    const QBrush& WhiteBrush() const { return white_; }

  private:
    // The strip's painter, kept open from one drawing call to the next until the strip is
    // shown, shifted or made anew; clipping and composition are reset for each call. It starts
    // with the grid's font.
    QPainter& Begin(Strip strip);

    const SharedFonts& fonts_;
    QPixmap pixmaps_[3];
    QPainter painters_[3];
    QPixmap markers_[2];  // by band: on yellow, on blue
    QBrush blue_;
    QBrush yellow_;
    QBrush white_;
    int lines_ = 0;
};

}  // namespace vg
