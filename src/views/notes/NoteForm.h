#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "pages/PlaceView.h"

class QWidget;

namespace vg {

class EditView;
class NotesPage;
class ViewContext;

// The note form shown for the pages "NewNote" and "Notes" with a note's number: an empty form
// for a new note, or the note to change. Save stores the form in the notes page's list.
class NoteForm : public QObject, public PlaceView {
    Q_OBJECT
  public:
    NoteForm(ViewContext& context, QWidget* mainWindow, NotesPage& notes);
    ~NoteForm() override;

    // "NewNote" (a record number other than 0: started from the menu) or "Notes" with note
    // number + 1.
    std::optional<std::string> LoadPlace(const PlaceRequest& place) override;
    void Show(int command) override;
    // The title box takes the keys.
    void TakeFocus() override;

    // An empty form headed "New Note:".
    void PrepareNewNote(std::uint32_t origin);
    // The form headed "Edit Note:" with the note's title and text.
    void EditNote(int index);
    // Stores the form; false, leaving the form as it is, when its title is empty or the note
    // could not be stored (the user is told).
    bool SaveNote();

    // Whether the form holds other text than it was filled with.
    bool HasChanges() const;

    EditView& Form() const { return *form_; }

  signals:
    // Ctrl+S: store the form and leave it, as the bottom bar's Save.
    void saveRequested();
    // Escape: leave the form without storing it, as Cancel; asked first when the text changed.
    void leaveRequested();

  private:
    void OnEscape();
    // What the form was filled with, to tell changes by.
    void RememberFilled();

    ViewContext& context_;
    NotesPage& notes_;
    std::unique_ptr<EditView> form_;
    std::string filledTitle_;
    std::string filledText_;
};

}  // namespace vg
