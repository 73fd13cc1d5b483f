#pragma once

#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "search/HandbookDocuments.h"
#include "search/NotesIndex.h"
#include "search/SearchIndex.h"
#include "search/Searcher.h"
#include "views/common/ViewWindow.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QTextBrowser;

namespace vg {

class IndexLoader;
class TitleStrip;

// Searches every page of the handbook and the user's notes as the user types: a search box,
// the count of results (or "Did you mean …"), and the results best first, each with its title,
// kind and a snippet with the matched words in bold. The arrows walk the results, Enter or a tap
// opens one. While the index is being built a progress bar stands in for the count.
class SearchView : public ViewWindow {
    Q_OBJECT
  public:
    static constexpr int kTitleBarId = 1001;
    static constexpr int kSearchBoxId = 1002;
    static constexpr int kStatusId = 1003;
    static constexpr int kProgressId = 1004;
    static constexpr int kResultsId = 1005;
    // Results shown; the count tells how many there are in all.
    static constexpr std::size_t kShownResults = 30;

    SearchView(ViewContext& context, QWidget* parent);
    ~SearchView() override;

    void Show(int command) override;
    // Lays the view out again for a new view rectangle; what is typed, the results and the
    // chosen one stay as they are.
    void Refit() override;
    // Types the text into the search box, as the index's "Search all pages" entry asks.
    void SetQuery(const QString& text);
    // Reads the notes again after one was saved or deleted.
    void NotesChanged();

    bool IndexReady() const { return index_ != nullptr; }
    const SearchAnswer& Answer() const { return answer_; }
    int CurrentResult() const { return current_; }

  signals:
    // A result chosen: its place, the title the history records, and the words to highlight.
    void resultChosen(const PlaceRequest& place, const std::string& title,
                      const QStringList& words);
    // The index is ready (or could not be made); tests and the benchmark wait for it.
    void indexReady(bool ready);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void LayOut();
    void Run();
    void ShowAnswer();
    void Choose(int result);
    void OnIndexFinished(const QString& directory, const QString& fingerprint);
    void OnProgress(int done, int total);

    TitleStrip* title_;
    QLineEdit* box_;
    QLabel* status_;
    QProgressBar* progress_;
    QTextBrowser* results_;
    IndexLoader* loader_;

    HandbookDocuments documents_;
    std::unique_ptr<SearchIndex> index_;
    NotesIndex notes_;
    Searcher searcher_;
    SearchAnswer answer_;
    int current_ = -1;
    bool failed_ = false;
};

}  // namespace vg
