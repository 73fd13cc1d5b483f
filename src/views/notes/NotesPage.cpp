#include "views/notes/NotesPage.h"

#include "views/checklist/FakeCheckListView.h"
#include "views/common/ViewContext.h"
#include "views/lists/FakeListView.h"

namespace vg {

NotesPage::NotesPage(ViewContext& context, QWidget* mainWindow)
    : context_(context),
      mainWindow_(mainWindow),
      list_(context.paths.userDirectory, LocalStoreFileSystem(), context.userDataAccess),
      rows_(list_) {}

NotesPage::~NotesPage() = default;

FakeCheckListView& NotesPage::Page() {
    if (!page_) {
        page_ = std::make_unique<FakeCheckListView>(context_, mainWindow_, &rows_, true);
        page_->SetTitle(kTitle);
        page_->SetTitleAlignment(0);
        connect(page_.get(), &FakeCheckListView::rowActivated, this, &NotesPage::noteChosen);
    }
    return *page_;
}

QWidget* NotesPage::Window() const {
    return page_.get();
}

std::optional<std::string> NotesPage::LoadPlace(const PlaceRequest&) {
    return kTitle;
}

void NotesPage::TakeFocus() {
    Page().List()->TakeFocus();
}

void NotesPage::Show(int command) {
    if (command == 0 && !page_) return;
    Page().Show(command);
    if (command != 0) page_->Reload();
}

void NotesPage::Refit() {
    Page().Refit();
}

void NotesPage::ClearChecks() {
    if (page_) page_->ClearChecks();
}

void NotesPage::RowsAppended(int count) {
    // A page made later reads all the rows as it is made.
    if (!page_) return;
    page_->AppendRows(count);
    page_->Reload();
}

void NotesPage::DeleteChecked() {
    // Only a page on screen has checks.
    if (!page_) return;
    for (int row : list_.DeleteChecked([this](int row) { return page_->IsChecked(row); }))
        page_->RemoveRow(row);
    page_->Reload();
    page_->ClearChecks();
}

}  // namespace vg
