#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "pages/PlaceView.h"
#include "userdata/BookmarkList.h"
#include "views/checklist/UserListRows.h"

class QWidget;

namespace vg {

class FakeCheckListView;
class History;
class InputPanel;
class ViewContext;

// The page named "Bookmarks": the user's bookmarks by title on a check list, a tap opening the
// bookmarked place. Bookmarks are placed on the current place of the history through the Add
// Bookmark dialog, and kept in the bookmark list's files in the user's directory.
class BookmarksPage : public QObject, public PlaceView {
    Q_OBJECT
  public:
    BookmarksPage(ViewContext& context, QWidget* mainWindow, const History& history);
    ~BookmarksPage() override;

    std::optional<std::string> LoadPlace(const PlaceRequest& place) override;
    // Shows the page with its rows read again, or hides it.
    void Show(int command) override;
    // Lays the page out again, keeping its rows, marks and scroll position.
    void Refit() override;
    // The list's rows take the keys.
    void TakeFocus() override;
    // "Bookmarks": the page's title.
    std::string CopyPageTitle() const;
    void ClearChecks();
    // Deletes the checked bookmarks once the user agrees.
    void DeleteChecked();

    // Whether the current place may be bookmarked; tells the user why not.
    bool CanPlaceBookmark();
    // The modal Add Bookmark dialog, which types on `panel` (may be null).
    int RunAddBookmarkDialog(InputPanel* panel);
    // Stores a bookmark on the current place; false when nothing was stored.
    bool AddBookmark(const std::string& title);

    BookmarkList& List() { return list_; }
    // The check list, made as the page first shows: the page exists from the start, for the
    // list it keeps, but draws nothing until then.
    FakeCheckListView& Page();
    // The check list's window; null until it is made.
    QWidget* Window() const;

  signals:
    // A bookmark was tapped: show its place.
    void placeRequested(const vg::PlaceRequest& place);

  private:
    static constexpr const char* kTitle = "Bookmarks";

    std::optional<std::uint32_t> CurrentLocationId() const;
    bool ConfirmDelete(int checked);
    // The current place's title in the history, offered as the bookmark's title.
    std::string CurrentTitle() const;
    void ActivateRow(int row);

    ViewContext& context_;
    QWidget* mainWindow_;
    const History& history_;
    // The list outlives the page that shows its rows; it compacts its files as it goes.
    BookmarkList list_;
    UserListRows<BookmarkList> rows_;
    std::unique_ptr<FakeCheckListView> page_;
};

}  // namespace vg
