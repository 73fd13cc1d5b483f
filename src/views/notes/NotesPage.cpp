#include "views/notes/NotesPage.h"

#include "views/checklist/FakeCheckListView.h"
#include "views/common/ViewContext.h"
#include "views/lists/FakeListView.h"

namespace vg {

NotesPage::NotesPage(ViewContext& context, QWidget* mainWindow)
    : list_(context.paths.userDirectory, LocalStoreFileSystem(), context.userDataAccess),
      rows_(list_),
      page_(std::make_unique<FakeCheckListView>(context, mainWindow, &rows_, true)) {
    page_->SetTitle("Notes");
    page_->SetTitleAlignment(0);
    connect(page_.get(), &FakeCheckListView::rowActivated, this, &NotesPage::noteChosen);
}

NotesPage::~NotesPage() = default;

std::optional<std::string> NotesPage::LoadPlace(const PlaceRequest&) {
    return page_->CopyTitle();
}

void NotesPage::TakeFocus() {
    page_->List()->TakeFocus();
}

void NotesPage::Show(int command) {
    page_->Show(command);
    if (command != 0) page_->Reload();
}

void NotesPage::Refit() {
    page_->Refit();
}

void NotesPage::ClearChecks() {
    page_->ClearChecks();
}

void NotesPage::DeleteChecked() {
    for (int row : list_.DeleteChecked([this](int row) { return page_->IsChecked(row); }))
        page_->RemoveRow(row);
    page_->Reload();
    page_->ClearChecks();
}

}  // namespace vg
