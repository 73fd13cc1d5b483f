#include "views/bookmarks/BookmarksPage.h"

#include "models/History.h"
#include "platform/MessageBox.h"
#include "platform/QtText.h"
#include "text/StringResourceLoader.h"
#include "text/StringTable.h"
#include "views/bookmarks/AddBookmarkDialog.h"
#include "views/checklist/FakeCheckListView.h"
#include "views/common/ViewContext.h"
#include "views/common/ViewMessage.h"
#include "views/lists/FakeListView.h"

namespace vg {

namespace {
QString StringResource(int id) {
    StringResourceLoader loader;
    return ToQString(loader.LoadString(id));
}
}  // namespace

BookmarksPage::BookmarksPage(ViewContext& context, QWidget* mainWindow, const History& history)
    : context_(context),
      mainWindow_(mainWindow),
      history_(history),
      list_(context.paths.userDirectory, LocalStoreFileSystem(), context.userDataAccess),
      rows_(list_) {}

// Defined here because the header only forward-declares the view, and unique_ptr needs the
// complete type to delete it.
BookmarksPage::~BookmarksPage() = default;

FakeCheckListView& BookmarksPage::Page() {
    if (!page_) {
        page_ = std::make_unique<FakeCheckListView>(context_, mainWindow_, &rows_, true);
        page_->SetTitle(kTitle);
        page_->SetTitleAlignment(0);
        connect(page_.get(), &FakeCheckListView::rowActivated, this, &BookmarksPage::ActivateRow);
    }
    return *page_;
}

QWidget* BookmarksPage::Window() const {
    return page_.get();
}

std::optional<std::string> BookmarksPage::LoadPlace(const PlaceRequest&) {
    return CopyPageTitle();
}

void BookmarksPage::TakeFocus() {
    Page().List()->TakeFocus();
}

void BookmarksPage::Show(int command) {
    if (command == 0 && !page_) return;
    Page().Show(command);
    if (command != 0) page_->Reload();
}

void BookmarksPage::Refit() {
    Page().Refit();
}

std::string BookmarksPage::CopyPageTitle() const {
    return kTitle;
}

void BookmarksPage::ClearChecks() {
    if (page_) page_->ClearChecks();
}

void BookmarksPage::DeleteChecked() {
    // Only a page on screen has checks.
    if (!page_) return;
    int checked = 0;
    for (int row = 0; row < list_.RecordCount(); ++row)
        if (page_->IsChecked(row)) ++checked;
    // A deleted bookmark cannot be brought back, so the user says so first; No leaves the
    // checks as they are.
    if (checked > 0 && !ConfirmDelete(checked)) return;
    for (int row : list_.DeleteChecked([this](int row) { return page_->IsChecked(row); }))
        page_->RemoveRow(row);
    page_->Reload();
    page_->ClearChecks();
}

bool BookmarksPage::ConfirmDelete(int checked) {
    const QString question = checked == 1
                                 ? QStringLiteral("Delete the checked bookmark?")
                                 : QStringLiteral("Delete the %1 checked bookmarks?").arg(checked);
    return ShowViewMessage(context_, mainWindow_, question, kMbYesNo | kMbIconQuestion) == kIdYes;
}

std::optional<std::uint32_t> BookmarksPage::CurrentLocationId() const {
    int tableField = 0;
    int record = 0;
    history_.GetCurrentPlace(tableField, record);
    std::uint32_t id = 0;
    if (!context_.database.LinkToUid(id, tableField, record)) return std::nullopt;
    return id;
}

std::string BookmarksPage::CurrentTitle() const {
    const int newer = history_.CurrentIndex();
    if (newer < 0) return {};
    return history_.Entries()[history_.EntryCount() - 1 - newer].title;
}

// A place without an id goes to the list as an empty optional; the list decides, and this method
// picks the message.
bool BookmarksPage::CanPlaceBookmark() {
    const BookmarkList::Placement placement = list_.CanPlaceBookmark(CurrentLocationId());
    if (placement == BookmarkList::Placement::Allowed) return true;
    ShowViewMessage(
        context_, mainWindow_,
        StringResource(placement == BookmarkList::Placement::Exists ? kStrBookmarkExists
                                                                    : kStrNoBookmarkHere),
        kMbOk | kMbIconWarning);
    return false;
}

int BookmarksPage::RunAddBookmarkDialog(InputPanel* panel) {
    AddBookmarkDialog dialog(mainWindow_, panel, [this, &dialog](const std::string& title) {
        // A title already in the list keeps the dialog open, as typed.
        if (list_.HasTitle(title)) return false;
        if (!AddBookmark(title)) {
            // The dialog keeps what was typed, so that nothing is lost with it.
            ShowViewMessage(context_, &dialog, QStringLiteral("The bookmark could not be saved."),
                            kMbOk | kMbIconError);
            return false;
        }
        if (page_) page_->Reload();
        return true;
    });
    return dialog.Run(FromUtf8(CurrentTitle()));
}

bool BookmarksPage::AddBookmark(const std::string& title) {
    const std::optional<std::uint32_t> id = CurrentLocationId();
    if (!id || !list_.AddBookmark(*id, title)) return false;
    // A page made later reads all the rows as it is made.
    if (page_) page_->AppendRows(1);
    return true;
}

void BookmarksPage::ActivateRow(int row) {
    const std::optional<std::uint32_t> id = list_.LocationId(row);
    int tableField = 0;
    int record = 0;
    // A row whose id is missing or no longer leads to a record does nothing when activated.
    if (!id || !context_.database.UidToLink(tableField, record, *id)) return;
    emit placeRequested(PlaceRequest{tableField, {static_cast<std::uint16_t>(record)}, {}});
}

}  // namespace vg
