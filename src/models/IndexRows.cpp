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
    return CutToCharacters(text, kTextBuffer - 1);
}

int IndexRows::CompareRow(int row, std::string_view key) const {
    return labels_.CompareTextPrefix(kIndexLabelText, LabelRow(row), key,
                                     static_cast<int>(key.size()));
}

PlaceRequest IndexRows::Target(int row) const {
    return IndexEntryTarget(database_, entries_, row);
}

}  // namespace vg
