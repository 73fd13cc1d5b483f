#include "views/notes/NoteForm.h"

#include <QLineEdit>
#include <QShortcut>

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
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), form_.get());
    save->setContext(Qt::WidgetWithChildrenShortcut);
    connect(save, &QShortcut::activated, this, &NoteForm::saveRequested);
    auto* leave = new QShortcut(QKeySequence(Qt::Key_Escape), form_.get());
    leave->setContext(Qt::WidgetWithChildrenShortcut);
    connect(leave, &QShortcut::activated, this, &NoteForm::OnEscape);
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

void NoteForm::TakeFocus() {
    form_->TitleBox()->setFocus();
}

void NoteForm::PrepareNewNote(std::uint32_t origin) {
    notes_.List().PrepareNewNote(origin);
    form_->SetTitle("New Note:");
    form_->SetFields({}, {});
    RememberFilled();
}

void NoteForm::EditNote(int index) {
    const Note note = notes_.List().EditNote(index);
    form_->SetTitle(notes_.List().EditedIndex() < 0 ? "New Note:" : "Edit Note:");
    form_->SetFields(note.title, note.text);
    RememberFilled();
}

void NoteForm::RememberFilled() {
    filledTitle_ = form_->GetTitle();
    filledText_ = form_->GetText();
}

bool NoteForm::HasChanges() const {
    return form_->GetTitle() != filledTitle_ || form_->GetText() != filledText_;
}

void NoteForm::OnEscape() {
    if (HasChanges() &&
        ShowViewMessage(context_, form_.get(), QStringLiteral("Discard the changes?"),
                        kMbYesNo | kMbIconQuestion) != kIdYes)
        return;
    emit leaveRequested();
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
    notes_.RowsAppended(list.RecordCount() - before);
    return true;
}

}  // namespace vg
