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
    // Label numbers count from 1; a cell that leaves the initial 0 in place yields row -1.
    return static_cast<int>(labelId) - 1;
}

std::string IndexRows::ItemText(int row) const {
    std::string text;
    labels_.ReadCell(text, kIndexLabelText, LabelRow(row));
    return text;
}

std::string_view IndexRows::Label(int row) const {
    if (labelEnds_.empty()) {
        const ContentDatabase::Walk walk(database_);
        labelEnds_.reserve(entries_.RowCount());
        for (int entry = 0; entry < RowCount(); ++entry) {
            std::string label;
            labels_.ReadCell(label, kIndexLabelText, LabelRow(entry));
            labelBytes_ += label;
            labelEnds_.push_back(static_cast<std::uint32_t>(labelBytes_.size()));
        }
    }
    if (row < 0 || row >= static_cast<int>(labelEnds_.size())) return {};
    std::uint32_t start = row > 0 ? labelEnds_[row - 1] : 0;
    return std::string_view(labelBytes_).substr(start, labelEnds_[row] - start);
}

int IndexRows::CompareRow(int row, std::string_view key) const {
    return CompareTextIgnoringCase(Label(row).substr(0, key.size()), key);
}

PlaceRequest IndexRows::Target(int row) const {
    return IndexEntryTarget(database_, entries_, row);
}

}  // namespace vg
