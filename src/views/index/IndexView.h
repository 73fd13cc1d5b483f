#pragma once

#include <QPointer>

#include "models/IndexRows.h"
#include "views/common/ViewWindow.h"

class QLineEdit;
class QPushButton;

namespace vg {

class FakeListView;

// The handbook's alphabetical index: a scrolled list of the index entries, searched by the
// text typed into the bottom bar's search box; choosing an entry goes to its place.
class IndexView : public ViewWindow {
    Q_OBJECT
  public:
    static constexpr int kBarRoom = 20;
    static constexpr int kSearchAllHeight = 20;

    IndexView(ViewContext& context, QWidget* parent);
    ~IndexView() override;

    void Show(int command) override;
    // Typing goes straight into the search box.
    void TakeFocus() override;
    // Selects the first entry whose label starts with the text, or nothing.
    void Search(const QString& text);
    // Back to the top, nothing selected.
    void ShowAllEntries();
    void ApplyFont(const QFont& font);
    // The box that takes the index's typing: keys typed anywhere in the view go to it.
    void SetSearchBox(QLineEdit* box);

    FakeListView& List() const { return *list_; }

    // The entry above the rows while no entry begins with the typed text: "Search all pages
    // for …".
    QPushButton* SearchAllEntry() const { return searchAll_; }

  signals:
    void placeRequested(const PlaceRequest& place);
    void searchAllRequested(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void PlaceList();
    bool HandleKey(QObject* watched, QKeyEvent* event);
    void Choose(int row);

    IndexRows rows_;
    FakeListView* list_;
    QPointer<QLineEdit> searchBox_;
    QPushButton* searchAll_;
};

}  // namespace vg
