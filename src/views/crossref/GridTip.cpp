#include "views/crossref/GridTip.h"

#include <QWidget>
#include <string>

#include "models/CrossReferenceGeometry.h"
#include "models/CrossReferenceTable.h"
#include "platform/QtText.h"
#include "text/Utf8.h"
#include "views/common/PopupView.h"
#include "views/crossref/TextDialog.h"

namespace vg {

namespace {
// The tip's anchor: a row's line starts 33 pixels down the view, less the vertical position.
constexpr int kFirstRowTop = 33;
constexpr int kHeaderLineBottom = 33;
}  // namespace

GridTip::GridTip(QWidget* view, const QFont& font, const FontMetricsSource& metrics,
                 CrossReferenceTable& table, const CrossReferenceGeometry& geometry)
    : view_(view),
      metrics_(metrics),
      table_(table),
      geometry_(geometry),
      popup_(new PopupView(view, font)) {}

void GridTip::Show(const GridHit& hit) {
    const int rowTop = grid::kLineHeight * hit.visiblePosition - geometry_.Vs() + kFirstRowTop;
    PixelRect anchor;
    std::u16string text;
    if (hit.column >= 0) {
        const int x = geometry_.ColumnX(hit.column) - geometry_.Hs();
        anchor.left = geometry_.HeaderWidth() + x;
        anchor.right =
            geometry_.HeaderWidth() + grid::kColumnGap + x + geometry_.ColumnWidth(hit.column);
    } else {
        anchor.right = geometry_.HeaderWidth();
    }
    if (hit.row < 0) {
        anchor.top = grid::kStripTop;
        anchor.bottom = kHeaderLineBottom;
        text = table_.ColumnHeader(hit.column).label;
    } else {
        anchor.top = rowTop;
        anchor.bottom = rowTop + grid::kLineHeight;
        if (hit.column < 0)
            text = table_.RowHeader(hit.row).label;
        else if (hit.marker)
            text = table_.Cell(hit.row, hit.column).text.value_or(u"");
        else
            text = table_.PathText(hit.row, hit.column);
    }
    popup_->SetText(ToQString(text));
    popup_->SetMargins(grid::kTipMargin, grid::kTipVerticalMargin);
    popup_->SetLineHeight(grid::kTipLineHeight);
    popup_->SetRect(TipRect(anchor, text, {0, 0, view_->width(), view_->height()},
                            geometry_.Lines(), metrics_));
    popup_->raise();
    popup_->Show(1);
}

void GridTip::Hide() {
    popup_->Show(0);
}

bool GridTip::IsVisible() const {
    return popup_->IsVisible();
}

void GridTip::ShowFootnote(std::vector<LinkSpan>& links, int& hitLink) {
    const std::string text = table_.FootnoteText(links[hitLink].target);
    hitLink = -1;
    if (!textDialog_) return;
    const BoxSize size = FootnoteBoxSize(Utf8Decode(text), metrics_);
    textDialog_->Size(size.width, size.height);
    textDialog_->Show(view_, "Footnote", text);
}

void GridTip::ShowKey() {
    if (!textDialog_) return;
    textDialog_->Size(TextDialog::kMaxWidth, TextDialog::kMaxHeight);
    textDialog_->Show(view_, "Information", table_.KeyText());
}

}  // namespace vg
