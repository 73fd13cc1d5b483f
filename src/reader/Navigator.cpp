#include "reader/Navigator.h"

#include <QString>
#include <QWidget>

#include "resources/Bitmaps.h"
#include "pages/BuiltinPage.h"
#include "pages/ContentPage.h"
#include "views/home/GroupsView.h"
#include "views/history/HistoryView.h"
#include "views/html/HtmlView.h"
#include "platform/InputPanel.h"
#include "views/intro/IntroScreen.h"
#include "text/LinkAddress.h"
#include "reader/MainWindow.h"
#include "platform/MenuBar.h"
#include "database/PageKind.h"
#include "pages/PlacesListPage.h"
#include "pages/PlainTextPage.h"
#include "reader/Program.h"
#include "platform/Screen.h"
#include "text/Utf8.h"

namespace vg {

Navigator::Navigator(Program& program, QWidget* mainWindow)
    : program_(program), mainWindow_(mainWindow), router_(program.database, program.pages) {
    program_.navigator = this;
    program_.viewRect = ViewArea();
    program_.pages.Build(program_.database);
    intro_ = std::make_unique<IntroScreen>(program_, mainWindow_);
    arrangeOrder_.push_back(
        {kViewIntro, intro_.get(), [this](int command) { intro_->Show(command); }});
    Arrange(kViewIntro);
    ready_ = true;
}

Navigator::~Navigator() {
    arrangeOrder_.clear();
    waitCursor_.Hide();
    html_.reset();
    intro_.reset();
    places_.reset();
    groups_.reset();
    contentPage_.reset();
    history_.reset();
    builtin_.reset();
    plainText_.reset();
    if (program_.navigator == this) program_.navigator = nullptr;
}

void Navigator::CreateViews() {
    history_ = std::make_unique<HistoryView>(program_, mainWindow_);
    html_ = std::make_unique<HtmlView>(program_, mainWindow_, &program_.fonts.titleFont);
    groups_ = std::make_unique<GroupsView>(program_, mainWindow_);
    plainText_ = std::make_unique<PlainTextPage>(program_.database, *html_);
    places_ = std::make_unique<PlacesListPage>(program_.database, *html_);
    contentPage_ = std::make_unique<ContentPage>(program_.database, *html_);
    builtin_ = std::make_unique<BuiltinPage>(*html_);

    // The order in which Arrange hides the views that are not asked for.
    auto composer = [this](auto* page) { return [page](int command) { page->Show(command); }; };
    QWidget* html = html_.get();
    arrangeOrder_ = {
        {kViewGroups, groups_.get(), [this](int command) { groups_->Show(command); }},
        {kViewPlainText, html, composer(plainText_.get())},
        {kViewIntro, intro_.get(), [this](int command) { intro_->Show(command); }},
        {kViewContentPage, html, composer(contentPage_.get())},
        {kViewNone, history_.get(), [this](int command) { history_->ShowHistoryList(command); }},
        {kViewBuiltinPage, html, composer(builtin_.get())},
        {kViewPlacesList, html, composer(places_.get())},
    };
    program_.startupStage = kStageViewsReady;
    // The display size chosen in an earlier run applies from the start.
    if (program_.settings.fontSize != 0) SetFontSize(program_.settings.fontSize);
}

void Navigator::CreateMenuBar() {
    auto* window = dynamic_cast<MainWindow*>(mainWindow_);
    if (!window || program_.menuBar) return;
    MenuBar* menuBar = window->CreateMainMenuBar();
    if (!menuBar) return;
    program_.menuBar = menuBar;
    menuBar->SetDisabledImages(LoadBitmap(kBmpMenuBarDisabled));
}

void Navigator::FollowLink(std::string_view link) {
    std::optional<ParsedLink> parsed = ParseLinkAddress(link);
    if (!parsed) return;
    const std::uint16_t record = static_cast<std::uint16_t>(parsed->record);
    Navigate(parsed->tableField, std::span(&record, 1), parsed->anchor, true);
}

void Navigator::OpenNamedPage(std::string_view name, std::uint16_t record) {
    std::optional<int> table = program_.pages.Find(name);
    if (!table) return;
    Navigate(*table + 1, std::span(&record, 1), std::nullopt, true);
}

void Navigator::Navigate(int tableField, std::span<const std::uint16_t> records,
                         const std::optional<std::string>& anchor, bool addToHistory) {
    if (!ready_) return;
    ready_ = false;
    waitCursor_.Show();
    const std::uint16_t first = records.empty() ? 0 : records.front();
    const PageRoute route = router_.Resolve(tableField, static_cast<int>(records.size()), first);
    std::optional<std::string> title = ShowRoute(route, tableField, records, anchor);
    if (title && addToHistory && history_) {
        if (title->empty()) *title = program_.database.PageTitle(tableField - 1);
        const std::u16string wide = Utf8Decode(*title);
        history_->AddEntry(QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size())),
                           tableField, records, anchor);
    }
    waitCursor_.Hide();
    ready_ = true;
}

void Navigator::FollowRedirect(const PlaceRequest& place) {
    // Content that sends a place round in a circle stops here instead of forever.
    if (redirectDepth_ >= kMaxRedirects) return;
    ++redirectDepth_;
    ready_ = true;
    Navigate(place, true);
    ready_ = false;
    --redirectDepth_;
}

std::optional<std::string> Navigator::ShowRoute(const PageRoute& route, int tableField,
                                                std::span<const std::uint16_t> records,
                                                const std::optional<std::string>& anchor) {
    const int record = records.empty() ? 0 : records.front();
    const std::string none;
    switch (route.kind) {
        case RouteKind::Home:
            Arrange(kViewGroups);
            return std::string("Home");
        case RouteKind::Redirect:
            FollowRedirect(route.redirect);
            return std::nullopt;
        case RouteKind::ContentPage:
            if (!contentPage_) return none;
            contentPage_->SetHideTitle(false);
            contentPage_->SetEntry(route.table, record);
            contentPage_->SetPageKind(kTablePage);
            contentPage_->Compose();
            Arrange(kViewContentPage);
            return contentPage_->CopyTitle();
        case RouteKind::PlainText:
            if (!plainText_) return none;
            plainText_->Compose(tableField);
            if (anchor) plainText_->GoToAnchor(*anchor);
            Arrange(kViewPlainText);
            return plainText_->CopyTitle();
        case RouteKind::PlacesList:
            if (!places_) return none;
            places_->ComposePlaces(record);
            Arrange(kViewPlacesList);
            return places_->PageTitle();
        case RouteKind::BuiltinPage:
            if (!builtin_) return none;
            builtin_->LoadPage(record);
            Arrange(kViewBuiltinPage);
            return builtin_->CopyTitle();
        case RouteKind::IndexView:
            // The index view arrives with the index; until then its page shows nothing new.
            return std::string("Index");
        case RouteKind::NoteList:
            return std::string("Notes");
        case RouteKind::NewNote:
        case RouteKind::NoteForm:
        case RouteKind::Calculator:
        case RouteKind::CrossReferenceTree:
        case RouteKind::CrossReferenceGrid:
            // These rows record no history of their own; their views are not part of the reader
            // yet.
            return std::nullopt;
        default:
            // Views that are not part of the reader yet show nothing new; the history rule stands.
            return none;
    }
}

bool Navigator::InputPanelOpen() const {
    return program_.inputPanel && program_.inputPanel->IsOpen();
}

void Navigator::UpdateViewRect() {
    const QRect visible = program_.inputPanel ? program_.inputPanel->VisibleDesktop() : ViewArea();
    program_.viewRect = QRect(0, 0, kScreenWidth, visible.height());
}

void Navigator::Arrange(int viewCode) {
    const bool open = InputPanelOpen();
    if (viewCode == kArrangeRefit && open == sipOpen_) return;
    sipOpen_ = open;
    UpdateViewRect();
    const int code = viewCode == kArrangeRefit ? currentViewCode_ : viewCode;
    const ArrangedView* shown = nullptr;
    for (const ArrangedView& view : arrangeOrder_)
        if (view.code == code && code != kViewNone) shown = &view;
    // The page composers share the HTML view: the one about to be shown is not hidden first,
    // so its page is laid out once.
    for (const ArrangedView& view : arrangeOrder_)
        if (view.code != code && !(shown && view.window == shown->window)) view.show(0);
    if (shown) shown->show(1);
    currentViewCode_ = code;
}

void Navigator::SetFontSize(int size) {
    if (size != -1 && size != 1) size = 0;
    program_.settings.fontSize = size;
    program_.fonts.SetContentHeight(ContentFontHeight(size));
    if (html_) html_->ApplyZoom();
}

}  // namespace vg
