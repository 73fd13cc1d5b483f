#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pages/PageDirectory.h"
#include "search/SearchDocument.h"

namespace vg {

class ContentDatabase;
class CrossReferenceTree;
class IndexRows;

// Every place of a handbook a reader can reach, as search documents: the pages the HTML view
// composes, the records of trees with a pane, one grid per group of each cross-reference page,
// the key's abbreviations, the figures and the index's labels. Each is composed by the same
// code that shows it, so what is found is what the reader shows.
class HandbookDocuments {
  public:
    explicit HandbookDocuments(ContentDatabase& database);
    ~HandbookDocuments();

    // Every place, in table order; cheap next to composing them.
    std::vector<DocumentPlace> Places();
    // The document of a place; nothing when the place shows no text (or is not one).
    std::optional<SearchDocument> Compose(const DocumentPlace& place);

  private:
    void AddTablePage(int table, std::vector<DocumentPlace>& places);
    void AddTreeRecords(int table, std::vector<DocumentPlace>& places);
    void AddGrids(int table, std::vector<DocumentPlace>& places);
    void AddRows(DocumentKind kind, int table, std::vector<DocumentPlace>& places);

    std::optional<SearchDocument> ComposePage(const DocumentPlace& place);
    std::optional<SearchDocument> ComposeRecord(const DocumentPlace& place);
    std::optional<SearchDocument> ComposeGrid(const DocumentPlace& place);
    std::optional<SearchDocument> ComposeAbbreviation(const DocumentPlace& place);
    std::optional<SearchDocument> ComposeFigure(const DocumentPlace& place);
    std::optional<SearchDocument> ComposeIndexEntry(const DocumentPlace& place);
    // The title the history records for a link: the composed page's, else its page's title.
    std::string TitleOf(const std::string& link);
    // The selection tree of the cross-reference page of `table`, kept for its next grid.
    CrossReferenceTree& TreeOf(int table);

    ContentDatabase& database_;
    PageDirectory pages_;
    // Titles of the pages composed so far, so that index labels leading there take them over.
    std::map<std::string, std::string, std::less<>> titles_;
    std::unique_ptr<CrossReferenceTree> tree_;
    int treeTable_ = -1;
    std::unique_ptr<IndexRows> index_;
};

}  // namespace vg
