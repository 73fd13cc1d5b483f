#include "models/IndexRows.h"

#include "database/IndexLayout.h"
#include "database/PageKind.h"
#include "pages/PageDirectory.h"
#include "pages/PageRoute.h"

namespace vg {

IndexRows::IndexRows(ContentDatabase& database, const PageDirectory& pages)
    : database_(database), entries_(database), labels_(database) {
    entries_.OpenTable(database.FirstTableOfKind(kIndexPage));
    labels_.OpenTable(pages.Find(PageDirectory::kIndexLabels).value_or(-1));
}

int IndexRows::LabelRow(int row) const {
    std::int64_t labelId = 0;
    entries_.ReadCell(labelId, kIndexEntryLabel, row);
    return static_cast<int>(labelId) - 1;
}

std::string IndexRows::ItemText(int row) const {
    std::string text;
    labels_.ReadCell(text, kIndexLabelText, LabelRow(row));
    return text;
}

const std::vector<std::string_view>& IndexRows::Labels() const {
    if (labelCache_.empty()) {
        labelCache_.reserve(entries_.RowCount());
        for (int row = 0; row < RowCount(); ++row)
            labelCache_.push_back(
                database_.TextBytes(labels_.TextNumber(kIndexLabelText, LabelRow(row))));
    }
    return labelCache_;
}

int IndexRows::CompareRow(int row, std::string_view key) const {
    const auto& labels = Labels();
    std::string_view label =
        row >= 0 && row < static_cast<int>(labels.size()) ? labels[row] : std::string_view();
    return CompareTextIgnoringCase(label.substr(0, key.size()), key);
}

PlaceRequest IndexRows::Target(int row) const {
    return IndexEntryTarget(database_, entries_, row);
}

}  // namespace vg
