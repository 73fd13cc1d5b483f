/*
 * Composes one table entry as a page. SetEntry has to come before Compose, as LoadPlace does it;
 * Compose then rebuilds title, HTML and section list from scratch. The breadcrumb extends the
 * title with the names of the levels above, the content goes into the HTML between the frame
 * parts, and Load passes the result to the view.
 */
#include "pages/ContentPage.h"

#include "database/CatalogLayout.h"
#include "database/ContentDatabase.h"
#include "database/TableCursor.h"
#include "database/TablePageLayout.h"
#include "database/TableReader.h"

namespace vg {

namespace {

// Label k of a "|"-separated list: k = -1 is the text before the first "|", k = 0 the text
// after it, and so on; empty when the list runs out.
std::string LabelOf(std::string_view list, int k) {
    // In "Name|Dose|Route", k = 1 skips two bars and gives "Route", while k = 2 finds no third bar
    // and gives an empty label. Blanks after a bar are kept.
    std::size_t start = 0;
    for (int i = -1; i < k; ++i) {
        std::size_t bar = list.find('|', start);
        if (bar == std::string_view::npos) return {};
        start = bar + 1;
    }
    std::size_t end = list.find('|', start);
    return std::string(list.substr(start, end == std::string_view::npos ? list.npos : end - start));
}

}  // namespace

ContentPage::ContentPage(ContentDatabase& database, HtmlPageTarget& target)
    : PageComposer(database, target) {
    // Pages made with SetEntry and Compose alone have no title strip; LoadPlace switches it on,
    // and it stays on for later pages.
    SetHideTitle(true);
}

void ContentPage::SetEntry(int table, int record) {
    table_ = table;
    record_ = record;
}

std::string ContentPage::CopyTitle() const {
    std::string title = Title();
    if (!title.empty() && title.back() == ':') title.pop_back();
    return title;
}

std::optional<std::string> ContentPage::LoadPlace(const PlaceRequest& place) {
    SetHideTitle(false);
    SetEntry(place.Table(), place.FirstRecord());
    SetPageKind(kTablePage);
    Compose();
    return CopyTitle();
}

void ContentPage::Compose(int /*columns: every page shows all of them*/) {
    ContentDatabase& database = Database();
    const int level = database.TableLevel(table_);
    const int levelCount = database.LevelCount(table_);
    // Records count from 1, so record 0 becomes row -1, for which AppendContent adds nothing.
    const int row = record_ - 1;
    SetPlace(table_, table_ + 1, level);
    html_ = kPageFrameStart;
    sections_.clear();
    // Must come before the breadcrumb, which appends to this title.
    SetTitle(database.PageTitle(table_));

    AppendBreadcrumb(level, row);

    TableReader entries(database, table_);
    std::string name;
    entries.ReadCell(name, TablePageLabelColumn(level - 1, levelCount), row);
    html_ += "<B><FONT FACE='PPC_Font2' COLOR=#5589C4>";
    html_ += name;
    html_ += "</FONT>:</B><BR><BR>";

    AppendContent(level, levelCount, row);
    html_ += kPageFrameEnd;
    composed_ = true;
    Load();
}

void ContentPage::AppendBreadcrumb(int level, int row) {
    TableReader entries(Database(), table_);
    // Runs from the top level down to the parent. For table 12 at level 3 it visits tables 10 and
    // 11; at level 1 there is no ancestor and the title stays as it is.
    for (int i = 0; i <= level - 2; ++i) {
        std::int64_t key = 0;
        entries.ReadCell(key, LevelKeyColumn(i), row);
        TableCursor ancestors(Database(), table_ - level + 1 + i);
        std::string ancestorName;
        // The entry's own row holds the key of each ancestor, so one lookup per level is enough.
        // An ancestor that is not found adds its ": " without a name.
        if (ancestors.SeekRow(CellKey(key), LevelKeyColumn(i)) >= 0)
            ancestors.ReadCurrent(ancestorName, LevelLabelColumn(i));
        AppendToTitle(": " + ancestorName);
    }
}

void ContentPage::AppendContent(int level, int levelCount, int row) {
    ContentDatabase& database = Database();
    // The content fields are on the last level: from table 10 at level 1 of 3 that is table 12.
    const int lastTable = table_ + levelCount - level;
    TableReader last(database, lastTable);
    // Finds a last-level row that belongs to this entry, by the key column of the entry's own
    // level. On the last level itself this is the entry's own key.
    const int found = last.FindRow(CellKey(record_), LevelKeyColumn(level - 1));
    if (found < 0 || row < 0) return;
    std::int64_t contentRow = 0;
    // This key counts from 1 and serves below as the content row plus one.
    last.ReadCell(contentRow, LevelKeyColumn(levelCount - 1), found);

    TableReader catalog(database, database.CatalogTable());
    std::string labels;
    catalog.ReadCell(labels, kCatalogLabels, lastTable);

    const int firstColumn = ContentPageFirstColumn(level, levelCount);
    const int lastColumn = last.ColumnCount() - 1;
    int anchor = 0;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        std::string text;
        if (!last.ReadCell(text, column, static_cast<int>(contentRow) - 1) || text.empty())
            continue;
        // An unlabelled field is shown without a heading and takes no anchor number, so anchors
        // and `sections_` stay in step.
        std::string label = LabelOf(labels, TablePageSectionLabel(column, levelCount));
        if (!label.empty()) {
            html_ += "<B><A NAME=\"" + std::to_string(anchor++) + "\"></A>" + label + ":</B> ";
            sections_.push_back(label);
        }
        html_ += text;
        // The test is on the column, not on what follows: when the last column is empty, the text
        // before it still ends with the two breaks.
        if (column != lastColumn) html_ += "<BR><BR>";
    }
}

}  // namespace vg
