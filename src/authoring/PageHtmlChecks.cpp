#include "authoring/PageHtmlChecks.h"

#include "authoring/CheckContext.h"
#include "database/PageKind.h"
#include "pages/PageDirectory.h"
#include "pages/PageRoute.h"
#include "pages/PageSanitiser.h"
#include "pages/PageText.h"

namespace vg {

namespace {

constexpr std::size_t kReferencesNamed = 3;

std::string ListReferences(const std::vector<std::string>& references) {
    std::string list;
    for (std::size_t i = 0; i < references.size() && i < kReferencesNamed; ++i)
        list += (i ? ", " : "") + references[i];
    if (references.size() > kReferencesNamed)
        list += " and " + std::to_string(references.size() - kReferencesNamed) + " more";
    return list;
}

void ReportFindings(CheckContext& context, int table, int row, int column, std::string_view html) {
    const PageHtmlFindings findings = PageSanitiser::Inspect(html);
    if (!findings.references.empty())
        context.Report(table, row, column,
                       "the page names files or URLs, which the reader never loads: " +
                           ListReferences(findings.references));
    if (findings.tableDepth > PageSanitiser::kMaxTableDepth)
        context.Report(table, row, column,
                       "tables nest " + std::to_string(findings.tableDepth) +
                           " deep; the reader lays out " +
                           std::to_string(PageSanitiser::kMaxTableDepth) +
                           " and shows the text of deeper tables without their markup");
    if (findings.lineBreaks > PageSanitiser::kMaxLineBreaks)
        context.Report(table, row, column,
                       "the page has " + std::to_string(findings.lineBreaks) +
                           " line breaks (<BR> and tags that begin a block); the reader shows "
                           "those after the first " +
                           std::to_string(PageSanitiser::kMaxLineBreaks) + " as spaces");
}

class PageHtmlCheck {
  public:
    explicit PageHtmlCheck(CheckContext& context)
        : context_(context), router_(context.Database(), pages_) {
        pages_.Build(context.Database());
    }

    void Run() {
        for (const CheckedPage& page : context_.Pages()) {
            if (page.row == context_.Table(context_.Database().CatalogTable()).pageRow) continue;
            for (int table : page.tables) {
                if (page.kind == kTablePage)
                    CheckComposedPages(table, 1,
                                       static_cast<int>(context_.Reader(table).RowCount()));
                else if (page.kind == kPlainTextPage)
                    CheckComposedPages(table, 0, 0);
                else
                    CheckTexts(table);
            }
        }
    }

  private:
    // The pages of records `first` to `last` as the HTML view gets them, for those the reader
    // composes rather than redirects or shows in another view.
    void CheckComposedPages(int table, int first, int last) {
        for (int record = first; record <= last; ++record) {
            const RouteKind kind = router_.Resolve(table + 1, 1, record).kind;
            if (kind != RouteKind::ContentPage && kind != RouteKind::PlainText) continue;
            std::optional<ComposedPage> page = ComposePlacePage(
                context_.Database(), pages_, {table + 1, {static_cast<std::uint16_t>(record)}, {}});
            if (page) ReportFindings(context_, table, record > 0 ? record - 1 : 0, -1, page->html);
        }
    }

    void CheckTexts(int table) {
        const TableReader& reader = context_.Reader(table);
        for (int column = 0; column < reader.ColumnCount(); ++column) {
            if (!context_.IsText(table, column)) continue;
            for (int row = 0; row < static_cast<int>(reader.RowCount()); ++row)
                ReportFindings(context_, table, row, column, context_.Text(table, row, column));
        }
    }

    CheckContext& context_;
    PageDirectory pages_;
    PageRouter router_;
};

}  // namespace

void CheckPageHtml(CheckContext& context) {
    PageHtmlCheck(context).Run();
}

}  // namespace vg
