#include "views/tree/TableTreeView.h"

#include "platform/QtText.h"

namespace vg {

namespace {
// A chosen item's text, as the history keeps it.
constexpr int kItemTextCharacters = 255;
}  // namespace

TableTreeView::TableTreeView(ViewContext& context, QWidget* parent)
    : ViewBase(context, parent), filler_(context.database, LevelTree::Kind::TablePage, Tree()) {}

std::optional<std::string> TableTreeView::LoadPlace(const PlaceRequest& place) {
    // The last level of a page is no tree of its own; rather than an empty tree, a link to it
    // opens the page at its top, as a link to the first level does.
    if (!Fill(place.tableField, place.FirstRecord())) Fill(filler_.Levels().FirstTableField(), 0);
    return GetTitle();
}

bool TableTreeView::Fill(int tableField, int record) {
    const TreeFill& fill = filler_.Fill(tableField, record);
    if (fill.rebuild) SetTitle(filler_.Levels().Title());
    return !fill.fillsNothing;
}

void TableTreeView::ItemSelected(QTreeWidgetItem* item) {
    if (!item) return;
    const std::string text = ToUtf8(item->text(0).left(kItemTextCharacters));
    const TreeItemValue value = GetItemParam(item);
    Tree().setFocus();
    // The signals carry 16 bits: key 65537 would go out as record 1.
    const auto record = static_cast<std::uint16_t>(value.key);
    if (item->childCount() > 0) {
        emit historyEntryAdded(filler_.Levels().HistoryTitle(text), value.tableField, record);
        return;
    }
    const std::string link = filler_.Levels().LeafLink(value);
    if (!link.empty()) {
        emit linkFollowed(link);
    } else {
        emit placeRequested(value.tableField, record);
    }
}

}  // namespace vg
