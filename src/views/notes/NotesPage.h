#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "pages/PlaceView.h"
#include "userdata/NoteList.h"
#include "views/checklist/UserListRows.h"

class QWidget;

namespace vg {

class FakeCheckListView;
class ViewContext;

// The page named "Notes": the user's notes by title on a check list; a tap opens the note in
// the note form. The notes are kept in the note list's files in the user's directory.
class NotesPage : public QObject, public PlaceView {
    Q_OBJECT
  public:
    NotesPage(ViewContext& context, QWidget* mainWindow);
    ~NotesPage() override;

    std::optional<std::string> LoadPlace(const PlaceRequest& place) override;
    // Shows the page with its rows read again, or hides it.
    void Show(int command) override;
    // Lays the page out again, keeping its rows, marks and scroll position.
    void Refit() override;
    // The list's rows take the keys.
    void TakeFocus() override;
    void ClearChecks();
    void DeleteChecked();
    // Notes were added to the list, at its end.
    void RowsAppended(int count);

    NoteList& List() { return list_; }
    // The check list, made as the page first shows: the page exists from the start, for the
    // list it keeps, but draws nothing until then.
    FakeCheckListView& Page();
    // The check list's window; null until it is made.
    QWidget* Window() const;

  signals:
    // A note was tapped: open it in the form.
    void noteChosen(int row);

  private:
    static constexpr const char* kTitle = "Notes";

    ViewContext& context_;
    QWidget* mainWindow_;
    // The list outlives the page that shows its rows; it compacts its files as it goes.
    NoteList list_;
    UserListRows<NoteList> rows_;
    std::unique_ptr<FakeCheckListView> page_;
};

}  // namespace vg
