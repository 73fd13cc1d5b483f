/*
 * Fills the edit form for a new or existing note and stores it in the note list held by NotesPage.
 * PrepareNewNote or EditNote must come before SaveNote: the list, not the form, keeps which note
 * is being edited, and saving passes it just title and text.
 */
#include "views/notes/NoteForm.h"

#include "platform/MessageBox.h"
#include "views/checklist/FakeCheckListView.h"
#include "views/common/ViewContext.h"
#include "views/common/ViewMessage.h"
#include "views/edit/EditView.h"
#include "views/notes/NotesPage.h"

namespace vg {

NoteForm::NoteForm(ViewContext& context, QWidget* mainWindow, NotesPage& notes)
    : context_(context), notes_(notes), form_(std::make_unique<EditView>(context, mainWindow)) {
    form_->SetTitleAlignment(0);
}

NoteForm::~NoteForm() = default;

std::optional<std::string> NoteForm::LoadPlace(const PlaceRequest& place) {
    const int record = place.FirstRecord();
    if (context_.pages.Find(PageDirectory::kNewNote) == place.Table()) {
        PrepareNewNote(record != 0 ? 1 : 0);
        return "New Note";
    }
    // Places count notes from 1, the list from 0: record 3 opens index 2.
    EditNote(record - 1);
    return std::string();
}

void NoteForm::Show(int command) {
    form_->Show(command);
}

void NoteForm::PrepareNewNote(std::uint32_t origin) {
    notes_.List().PrepareNewNote(origin);
    form_->SetTitle("New Note:");
    form_->SetFields({}, {});
}

void NoteForm::EditNote(int index) {
    const Note note = notes_.List().EditNote(index);
    // The heading follows the list's own idea of what is edited, not the index passed in.
    form_->SetTitle(notes_.List().EditedIndex() < 0 ? "New Note:" : "Edit Note:");
    form_->SetFields(note.title, note.text);
}

bool NoteForm::SaveNote() {
    NoteList& list = notes_.List();
    const int before = list.RecordCount();
    switch (list.SaveNote(form_->GetTitle(), form_->GetText())) {
        case NoteList::SaveResult::NoTitle:
            return false;
        case NoteList::SaveResult::Refused:
            // The form keeps what was typed, so that nothing is lost with it.
            ShowViewMessage(context_, form_.get(), QStringLiteral("The note could not be saved."),
                            kMbOk | kMbIconError);
            return false;
        case NoteList::SaveResult::Stored:
            break;
    }
    // The count taken before saving tells how many rows are new: 5 then 6 appends one, an
    // unchanged count passes 0.
    notes_.Page().AppendRows(list.RecordCount() - before);
    notes_.Page().Reload();
    return true;
}

}  // namespace vg
