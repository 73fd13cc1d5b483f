#include "views/treehtml/TreeHtmlView.h"

#include <QMouseEvent>
#include <QScrollBar>

#include "models/TreeRecord.h"
#include "platform/ControlId.h"
#include "platform/QtText.h"
#include "resources/Bitmaps.h"
#include "views/common/PopupView.h"
#include "views/common/ShownBitmap.h"
#include "views/common/TitleStrip.h"
#include "views/html/HtmlViewer.h"

namespace vg {

namespace {
// A chosen item's text, as the history keeps it.
constexpr int kItemTextCharacters = 255;
}  // namespace

TreeHtmlView::TreeHtmlView(ViewContext& context, QWidget* parent)
    : ViewWindow(context, parent, "t_treehtml", Qt::white),
      settings_(context.settings),
      database_(context.database),
      titleBar_(new TitleStrip(this)),
      title_(*titleBar_),
      tree_(new TreeControl(this, *this, context.fonts.NormalFont())),
      pane_(new HtmlViewer(this)),
      strip_(new QLabel(this)),
      filler_(context.database, LevelTree::Kind::TreeWithPane, *tree_),
      divider_(context.settings.dividerRatio) {
    SetControlId(titleBar_, kTitleBarId);
    titleBar_->setFont(context.fonts.TitleFont());
    SetControlId(tree_, kTreeId);
    tree_->SetClosesPathOnClear(true);
    SetControlId(pane_, kPaneId);
    SetControlId(strip_, kDividerId);
    ShowStrip(*strip_, kBmpDivider);
    // Presses on the strip are the view's: they drag the divider or hit a preset.
    strip_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QObject::connect(pane_, &HtmlViewer::hotspot, this,
                     [this](const QString& target) { OnPaneLink(target); });
}

TreeHtmlView::~TreeHtmlView() {
    // The ratio goes back to the settings when the view is destroyed, and the constructor starts
    // from it again.
    settings_.dividerRatio = divider_.Ratio();
}

std::optional<std::string> TreeHtmlView::LoadPlace(const PlaceRequest& place) {
    Fill(place.tableField, place.FirstRecord());
    return GetTitle();
}

void TreeHtmlView::Fill(int tableField, int record) {
    const TreeFill& fill = filler_.Fill(tableField, record);
    if (fill.rebuild) title_.SetTitle(filler_.Levels().Title(), context_.viewRect.width());
}

std::string TreeHtmlView::GetTitle() const {
    std::string title = filler_.Levels().Title();
    if (!title.empty() && title.back() == ':') title.pop_back();
    return title;
}

void TreeHtmlView::TakeFocus() {
    tree_->setFocus();
}

void TreeHtmlView::Show(int command, bool clearSelection) {
    if (command != 0) {
        setGeometry(context_.viewRect);
        const QRect client = rect();
        // Kept in a member because the mouse handlers measure against the height of the last
        // layout.
        availableHeight_ = client.height() - PaneDivider::kTreeTop;
        const int treeHeight = divider_.TreeHeight(availableHeight_);
        const int stripTop = PaneDivider::kTreeTop + treeHeight;
        title_.Place(client);
        tree_->setGeometry(client.left(), client.top() + PaneDivider::kTreeTop, client.width(),
                           treeHeight);
        strip_->setGeometry(client.left(), stripTop, client.width(), PaneDivider::kStripHeight);
        // One pixel stays free under the strip. With stripTop 200 and a strip 10 high, the pane
        // starts at 211 and gets 189 of a 400-pixel client.
        pane_->setGeometry(client.left(), stripTop + PaneDivider::kStripHeight + 1, client.width(),
                           client.height() - stripTop - PaneDivider::kStripHeight - 1);
    }
    if (clearSelection && !filler_.HasPendingItem()) {
        tree_->ClearSelectionQuietly();
        tree_->horizontalScrollBar()->setValue(0);
    }
    if (command == 0) {
        emit sectionsChanged({});
        // The selection handler closes the open branch and empties the pane.
        tree_->ClearSelection();
    }
    tree_->Popup().Show(0);
    setVisible(command != 0);
}

void TreeHtmlView::ShowRecord(const QTreeWidgetItem* item) {
    emit sectionsChanged({});
    ClearPane();
    // No item, or a placeholder, leaves this empty; the record is then composed without an entry,
    // and its sections are not announced.
    std::optional<TreeItemValue> value;
    if (item && TreeControl::ItemValue(item).tableField != TreeControl::kPlaceholderField)
        value = TreeControl::ItemValue(item);
    const TreeRecord record = ComposeTreeRecord(database_, value);
    pane_->AddText(std::string_view(record.html));
    // Without EndOfSource the added text stays waiting, so a record that did not end leaves the
    // empty page from ClearPane in view.
    if (!record.ended) return;
    pane_->EndOfSource();
    if (value) emit sectionsChanged(record.sections);
}

void TreeHtmlView::ItemSelected(QTreeWidgetItem* item) {
    if (!item) {
        ClearPane();
        return;
    }
    ShowRecord(item);
    tree_->setFocus();
    const TreeItemValue value = TreeControl::ItemValue(item);
    const std::string text = ToUtf8(item->text(0).left(kItemTextCharacters));
    const std::string title = historyTitlePrefix_ ? filler_.Levels().HistoryTitle(text) : text;
    emit historyEntryAdded(title, value.tableField, static_cast<std::uint16_t>(value.key));
}

void TreeHtmlView::ClearPane() {
    // An empty source shows an empty page at once; what is added after it waits for its end.
    pane_->Clear();
    pane_->EndOfSource();
}

void TreeHtmlView::GoToAnchor(const std::string& anchor) {
    pane_->GoToAnchor(FromUtf8(anchor));
    pane_->viewport()->update();
}

void TreeHtmlView::ApplyFontSize() {
    tree_->setFont(context_.fonts.ContentFont());
    pane_->SetZoomLevel(context_.settings.fontSize + HtmlViewer::kDefaultZoom);
}

void TreeHtmlView::OnPaneLink(const QString& target) {
    // The view goes before the link is followed, so the page it leads to is not drawn under it.
    // Only out of sight: its branch and pane stay as they are until another view takes the
    // screen, so a link that leads nowhere comes back to the reader's place.
    setUpdatesEnabled(false);
    hide();
    setUpdatesEnabled(true);
    emit linkFollowed(ToUtf8(target));
}

void TreeHtmlView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (at.y() <= PaneDivider::kTreeTop) {
        title_.Press(at);
        return;
    }
    if (divider_.StartsDrag(at.x(), at.y(), availableHeight_, width())) {
        divider_.BeginDrag(at.y());
        dragging_ = true;
    }
}

void TreeHtmlView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    const int y = event->position().toPoint().y();
    divider_.DragTo(availableHeight_, y);
    Show(1, false);
}

void TreeHtmlView::mouseReleaseEvent(QMouseEvent* event) {
    if (title_.Release()) return;
    if (dragging_) {
        dragging_ = false;
        Show(1, false);
        return;
    }
    divider_.TapPreset(event->position().toPoint().x(), width());
    Show(1, false);
}

}  // namespace vg
