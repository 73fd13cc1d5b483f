#pragma once

#include <vector>

class QFont;
class QWidget;

namespace vg {

class CrossReferenceGeometry;
class CrossReferenceTable;
class FontMetricsSource;
class PopupView;
class TextDialog;
struct GridHit;
struct LinkSpan;

// What a tap in the grid opens besides highlights: the tip pop-up with a header's or cell's
// whole text or a cell's path, and the dialog with the grid's key or a link's footnote.
class GridTip {
  public:
    GridTip(QWidget* view, const QFont& font, const FontMetricsSource& metrics,
            CrossReferenceTable& table, const CrossReferenceGeometry& geometry);

    // The dialog in which Key and footnote links show their texts.
    void SetTextDialog(TextDialog* dialog) { textDialog_ = dialog; }

    // The tip beside the hit header or cell: the whole text after a hit on a clipped text's
    // mark, else a header's label or a cell's path.
    void Show(const GridHit& hit);
    void Hide();
    bool IsVisible() const;
    const PopupView& Popup() const { return *popup_; }

    // The footnote of the entry's hit link, which is cleared.
    void ShowFootnote(std::vector<LinkSpan>& links, int& hitLink);
    void ShowKey();

  private:
    QWidget* view_;
    const FontMetricsSource& metrics_;
    CrossReferenceTable& table_;
    const CrossReferenceGeometry& geometry_;
    PopupView* popup_;
    TextDialog* textDialog_ = nullptr;
};

}  // namespace vg
