#include "reader/Navigator.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "database/ContentDatabase.h"
#include "models/CrClCalculation.h"
#include "models/CrClInputsLookup.h"
#include "models/CrossReferenceRequest.h"
#include "pages/ContentPage.h"
#include "pages/CrClResultPage.h"
#include "pages/PageComposers.h"
#include "pages/PageDirectory.h"
#include "pages/RouteTable.h"
#include "platform/InputPanel.h"
#include "platform/MenuBar.h"
#include "platform/MessageBox.h"
#include "platform/QtText.h"
#include "platform/Screen.h"
#include "platform/TabOrder.h"
#include "reader/MainWindow.h"
#include "reader/Program.h"
#include "resources/Bitmaps.h"
#include "text/LinkAddress.h"
#include "views/bookmarks/BookmarksPage.h"
#include "views/bottombar/BottomBar.h"
#include "views/calculator/CrClCalculator.h"
#include "views/common/ViewMessage.h"
#include "views/crossref/CrossReferenceView.h"
#include "views/crossref/TextDialog.h"
#include "views/crossreftree/CrossReferenceTreeView.h"
#include "views/duallist/DualList.h"
#include "views/edit/EditView.h"
#include "views/figure/FigureView.h"
#include "views/history/HistoryView.h"
#include "views/home/GroupsView.h"
#include "views/html/HtmlView.h"
#include "views/html/HtmlViewer.h"
#include "views/index/IndexView.h"
#include "views/intro/IntroScreen.h"
#include "views/key/KeyView.h"
#include "views/notes/NoteForm.h"
#include "views/notes/NotesPage.h"
#include "views/pep/PepDecisionView.h"
#include "views/search/SearchView.h"
#include "views/tree/TableTreeView.h"
#include "views/treehtml/TreeHtmlView.h"

namespace vg {

namespace {
// The bottom-bar mode of the views that show the bar under them from the start.
int BarModeAbove(int viewCode) {
    // The index is left to the default although it uses the bar too: Arrange gives it the search
    // mode itself, after the view is shown.
    switch (viewCode) {
        case kViewTreeHtml:
            return BottomBar::kModeJump;
        case kViewBookmarks:
            return BottomBar::kModeBookmarks;
        case kViewNoteList:
            return BottomBar::kModeNotes;
        case kViewNoteForm:
            return BottomBar::kModeNoteForm;
        default:
            return BottomBar::kModeNone;
    }
}
}  // namespace

Navigator::Navigator(Program& program, QWidget* mainWindow)
    : program_(program), mainWindow_(mainWindow), router_(program.database, program.pages) {
    program_.viewRect = ViewArea(mainWindow_->size());
    program_.pages.Build(program_.database);
    program_.startupStage = kStageIntro;
    auto& intro = Add(kViewIntro, std::make_unique<IntroScreen>(program_, mainWindow_));
    QObject::connect(&intro, &IntroScreen::timeUp, &intro, [this] { OnIntroTimeUp(); });
    Arrange(kViewIntro);
    ready_ = true;
}

// history_ is a bare pointer into views_, so it is cleared before its row goes; Navigate tests it
// before adding an entry. The loop pops from the back because a vector does not promise the order
// in which it destroys its elements. The text dialog, the HTML view and the bar follow, since
// views in the table use them.
Navigator::~Navigator() {
    waitCursor_.Hide();
    history_ = nullptr;
    while (!views_.empty()) views_.pop_back();
    textDialog_.reset();
    html_.reset();
    bar_.reset();
}

void Navigator::CreateViews() {
    history_ = &Add(kViewNone, std::make_unique<HistoryView>(program_, mainWindow_));
    QObject::connect(history_, &HistoryView::goToRequested, history_,
                     [this](const HistoryEntry& entry) {
                         Navigate(entry.tableField, entry.records, entry.anchor, true);
                     });

    auto& groups = Add(kViewGroups, std::make_unique<GroupsView>(program_, mainWindow_));
    QObject::connect(&groups, &GroupsView::pageRequested, &groups,
                     [this](const std::string& name) { OpenNamedPage(name); });
    // A letter opens the index with the letter typed and its first entry selected.
    QObject::connect(&groups, &GroupsView::letterChosen, &groups, [this](const QString& letter) {
        OpenNamedPage(PageDirectory::kIndex);
        WantedBar().SetSearchText(letter, true);
        Wanted<IndexView>(kViewIndex).Search(letter);
    });

    // After the history in the table, so it goes first and hands its divider ratio back to the
    // settings the history then writes.
    AddLater(kViewTreeHtml, [this] { return MakeTreeHtml(); });

    for (int code : kPageComposerCodes) AddLater(code, [this, code] { return MakeComposer(code); });

    AddLater(kViewTableTree, [this] { return MakeTableTree(); });
    AddLater(kViewDualList, [this] { return MakeDualList(); });
    AddLater(kViewCrossReference, [this] { return MakeCrossReference(); });
    AddLater(kViewPepDecision, [this] { return MakePepDecision(); });
    AddLater(kViewCalculator, [this] { return MakeCalculator(); });
    AddLater(kViewCrossReferenceTree, [this] { return MakeCrossReferenceTree(); });
    AddLater(kViewIndex, [this] { return MakeIndex(); });

    // The user's lists come after the history in the table, so they compact their files before
    // it goes; the note form goes before the notes page whose list it fills. The lists are made
    // at once: what is wrong with their files is told as the reader starts.
    auto& bookmarks = Add(
        kViewBookmarks, std::make_unique<BookmarksPage>(program_, mainWindow_, history_->Model()));
    QObject::connect(&bookmarks, &BookmarksPage::placeRequested, &bookmarks,
                     [this](const PlaceRequest& place) { Navigate(place, true); });
    auto& notes = Add(kViewNoteList, std::make_unique<NotesPage>(program_, mainWindow_));
    AddLater(kViewNoteForm, [this] { return MakeNoteForm(); });
    QObject::connect(&notes, &NotesPage::noteChosen, &notes, [this](int row) {
        OpenNoteForm(PageDirectory::kNotes, static_cast<std::uint16_t>(row + 1));
    });

    AddLater(kViewFigure, [this] { return MakeFigure(); });
    AddLater(kViewKey, [this] { return MakeKey(); });
    AddLater(kViewSearch, [this] { return MakeSearch(); });

    program_.startupStage = kStageViewsReady;
    // The display size chosen in an earlier run applies from the start.
    if (program_.settings.fontSize != 0) SetFontSize(program_.settings.fontSize);
}

HtmlView& Navigator::WantedHtml() {
    if (html_) return *html_;
    html_ = std::make_unique<HtmlView>(program_, mainWindow_, &program_.fonts.TitleFont());
    QObject::connect(html_.get(), &HtmlView::linkFollowed, html_.get(),
                     [this](const std::string& link) { FollowLink(link); });
    if (program_.settings.fontSize != 0) html_->ApplyZoom();
    KeepPlace(html_.get());
    return *html_;
}

BottomBar& Navigator::WantedBar() {
    if (bar_) return *bar_;
    bar_ = std::make_unique<BottomBar>(program_, mainWindow_);
    BottomBar* bar = bar_.get();
    QObject::connect(bar, &BottomBar::searchFocused, bar, [this] {
        if (program_.inputPanel) program_.inputPanel->Show();
    });
    QObject::connect(bar, &BottomBar::deleteClicked, bar, [this, bar] {
        if (bar->CurrentMode() == BottomBar::kModeBookmarks)
            Wanted<BookmarksPage>(kViewBookmarks).DeleteChecked();
        else if (bar->CurrentMode() == BottomBar::kModeNotes)
            Wanted<NotesPage>(kViewNoteList).DeleteChecked();
    });
    QObject::connect(bar, &BottomBar::addClicked, bar, [this] {
        Wanted<NoteForm>(kViewNoteForm).PrepareNewNote(0);
        OpenNoteForm(PageDirectory::kNewNote, 0);
    });
    QObject::connect(bar, &BottomBar::saveClicked, bar, [this] {
        if (Wanted<NoteForm>(kViewNoteForm).SaveNote()) LeaveNoteForm();
    });
    QObject::connect(bar, &BottomBar::cancelClicked, bar, [this] { LeaveNoteForm(); });
    // The notes index follows every note saved or deleted, once the search view is there (it
    // reads the notes as it is made), after the list has changed.
    const auto notesChanged = [this] {
        if (auto* search = Find<SearchView>()) search->NotesChanged();
    };
    QObject::connect(bar, &BottomBar::saveClicked, bar, notesChanged);
    QObject::connect(bar, &BottomBar::deleteClicked, bar, notesChanged);
    KeepPlace(bar);
    return *bar;
}

std::unique_ptr<PlaceView> Navigator::MakeComposer(int code) {
    std::unique_ptr<PageComposer> composer =
        MakePageComposer(code, program_.database, WantedHtml());
    if (auto* result = dynamic_cast<CrClResultPage*>(composer.get()))
        result->extrasOf = [this](const CrClResult& crCl) {
            const std::optional<int> table = program_.pages.Find(PageDirectory::kCrClCalculator);
            const std::optional<CrClInputs> inputs =
                FindCrClInputs(history_->Model(), crCl, table ? *table + 1 : 0);
            return inputs ? CrClCalculation::ExtrasOf(*inputs) : CrClResultExtras{};
        };
    return composer;
}

std::unique_ptr<PlaceView> Navigator::MakeTreeHtml() {
    auto treeHtml = std::make_unique<TreeHtmlView>(program_, mainWindow_);
    TreeHtmlView* view = treeHtml.get();
    BottomBar* bar = &WantedBar();
    view->SetHistoryTitlePrefix(true);
    QObject::connect(view, &TreeHtmlView::sectionsChanged, bar,
                     [bar](const std::vector<std::string>& sections) {
                         if (sections.empty())
                             bar->ClearSections();
                         else
                             bar->LoadSections(sections);
                     });
    QObject::connect(bar, &BottomBar::jumpChosen, view, &TreeHtmlView::GoToAnchor);
    QObject::connect(view, &TreeHtmlView::historyEntryAdded, view,
                     [this](const std::string& title, int tableField, std::uint16_t record) {
                         history_->Model().AddEntry(title, tableField, std::span(&record, 1),
                                                    std::nullopt);
                     });
    QObject::connect(view, &TreeHtmlView::linkFollowed, view,
                     [this, view](const std::string& link) {
                         FollowLink(link);
                         // A link that showed no other view must not leave a blank screen.
                         if (currentViewCode_ == kViewTreeHtml && !view->isVisible())
                             view->Show(1, false);
                     });
    return treeHtml;
}

std::unique_ptr<PlaceView> Navigator::MakeTableTree() {
    auto tableTree = std::make_unique<TableTreeView>(program_, mainWindow_);
    TableTreeView* view = tableTree.get();
    QObject::connect(view, &TableTreeView::historyEntryAdded, view,
                     [this](const std::string& title, int tableField, std::uint16_t record) {
                         history_->Model().AddEntry(title, tableField, std::span(&record, 1),
                                                    std::nullopt);
                     });
    QObject::connect(view, &TableTreeView::linkFollowed, view,
                     [this](const std::string& link) { FollowLink(link); });
    QObject::connect(view, &TableTreeView::placeRequested, view,
                     [this](int tableField, std::uint16_t record) {
                         Navigate(tableField, std::span(&record, 1), std::nullopt, true);
                     });
    return tableTree;
}

std::unique_ptr<PlaceView> Navigator::MakeDualList() {
    return std::make_unique<DualList>(program_, mainWindow_);
}

std::unique_ptr<PlaceView> Navigator::MakeCrossReference() {
    auto grid = std::make_unique<CrossReferenceView>(program_, mainWindow_);
    textDialog_ = std::make_unique<TextDialog>(mainWindow_, program_.fonts);
    grid->SetTextDialog(textDialog_.get());
    return grid;
}

std::unique_ptr<PlaceView> Navigator::MakePepDecision() {
    auto pep = std::make_unique<PepDecisionView>(program_, mainWindow_);
    QObject::connect(pep.get(), &PepDecisionView::linkFollowed, pep.get(),
                     [this](const std::string& link) { FollowLink(link); });
    return pep;
}

std::unique_ptr<PlaceView> Navigator::MakeCalculator() {
    auto calculator = std::make_unique<CrClCalculator>(program_, mainWindow_);
    CrClCalculator* view = calculator.get();
    QObject::connect(view, &CrClCalculator::placeRecorded, view,
                     [this](const std::string& title, const PlaceRequest& place) {
                         history_->Model().AddEntry(title, place.tableField, place.records,
                                                    std::nullopt);
                     });
    QObject::connect(view, &CrClCalculator::currentPlaceReplaced, view,
                     [this](const PlaceRequest& place) {
                         history_->Model().ReplaceCurrent(std::nullopt, true, true,
                                                          place.tableField, place.records);
                     });
    QObject::connect(view, &CrClCalculator::placeRequested, view,
                     [this](const PlaceRequest& place) { Navigate(place, true); });
    QObject::connect(view, &CrClCalculator::inputPanelWanted, view,
                     [this](bool open) { ShowInputPanel(open); });
    return calculator;
}

std::unique_ptr<PlaceView> Navigator::MakeCrossReferenceTree() {
    auto crossReferenceTree = std::make_unique<CrossReferenceTreeView>(program_, mainWindow_);
    CrossReferenceTreeView* view = crossReferenceTree.get();
    view->SetTitleFont(program_.fonts.TitleFont());
    QObject::connect(view, &CrossReferenceTreeView::historyEntryAdded, view,
                     [this](const std::string& title, const PlaceRequest& place) {
                         history_->Model().AddEntry(title, place.tableField, place.records,
                                                    std::nullopt);
                     });
    QObject::connect(view, &CrossReferenceTreeView::gridRequested, view,
                     [this](const PlaceRequest& place) { Navigate(place, true); });
    return crossReferenceTree;
}

std::unique_ptr<PlaceView> Navigator::MakeIndex() {
    auto index = std::make_unique<IndexView>(program_, mainWindow_);
    IndexView* view = index.get();
    QObject::connect(view, &IndexView::placeRequested, view,
                     [this](const PlaceRequest& place) { Navigate(place, true); });
    BottomBar& bar = WantedBar();
    QObject::connect(&bar, &BottomBar::searchChanged, view, &IndexView::Search);
    view->SetSearchBox(bar.SearchBox());
    QObject::connect(view, &IndexView::searchAllRequested, view, [this](const QString& text) {
        OpenNamedPage(PageDirectory::kSearch);
        Wanted<SearchView>(kViewSearch).SetQuery(text);
    });
    return index;
}

std::unique_ptr<PlaceView> Navigator::MakeNoteForm() {
    auto noteForm =
        std::make_unique<NoteForm>(program_, mainWindow_, Wanted<NotesPage>(kViewNoteList));
    BottomBar& bar = WantedBar();
    QObject::connect(noteForm.get(), &NoteForm::saveRequested, &bar, &BottomBar::saveClicked);
    QObject::connect(noteForm.get(), &NoteForm::leaveRequested, &bar, &BottomBar::cancelClicked);
    return noteForm;
}

std::unique_ptr<PlaceView> Navigator::MakeFigure() {
    return std::make_unique<FigureView>(program_, mainWindow_);
}

std::unique_ptr<PlaceView> Navigator::MakeKey() {
    return std::make_unique<KeyView>(program_, mainWindow_);
}

std::unique_ptr<PlaceView> Navigator::MakeSearch() {
    auto search = std::make_unique<SearchView>(program_, mainWindow_);
    QObject::connect(search.get(), &SearchView::resultChosen, search.get(),
                     [this](const PlaceRequest& place, const std::string& title,
                            const QStringList& words) { OpenSearchResult(place, title, words); });
    return search;
}

PlaceView* Navigator::Wanted(int code) {
    for (ViewRow& row : views_) {
        if (row.code != code) continue;
        if (!row.view && row.make) {
            row.view = row.make();
            if (program_.settings.fontSize != 0) ApplyFontSize(*row.view);
            KeepPlace(WindowOf(row.view.get()));
        }
        return row.view.get();
    }
    return nullptr;
}

QWidget* Navigator::WindowOf(PlaceView* view) {
    if (auto* window = dynamic_cast<QWidget*>(view)) return window;
    if (auto* noteForm = dynamic_cast<NoteForm*>(view)) return &noteForm->Form();
    if (auto* notes = dynamic_cast<NotesPage*>(view)) return notes->Window();
    if (auto* bookmarks = dynamic_cast<BookmarksPage*>(view)) return bookmarks->Window();
    return nullptr;  // a page composer, which shows in the HTML view
}

void Navigator::KeepPlace(QWidget* made) {
    if (!made) return;
    if (auto* window = dynamic_cast<MainWindow*>(mainWindow_); window && window->Menu())
        made->stackUnder(window->Menu());
    const std::vector<QWidget*> stops = TabStops(*made);
    if (stops.empty()) return;
    // When every view was made at start, the bar came first, then the HTML view, then the
    // views of the table in its order (the intro screen takes no focus).
    std::vector<QWidget*> windows = {bar_.get(), html_.get()};
    for (const ViewRow& row : views_) windows.push_back(WindowOf(row.view.get()));
    std::vector<QWidget*> before;
    std::vector<QWidget*> after;
    bool passed = false;
    for (QWidget* window : windows) {
        if (window == made) {
            passed = true;
        } else if (window) {
            const std::vector<QWidget*> theirs = TabStops(*window);
            (passed ? after : before)
                .insert((passed ? after : before).end(), theirs.begin(), theirs.end());
        }
    }
    if (!before.empty())
        PlaceInTabOrder(stops, before.back());
    else
        PlaceInTabOrder(after, stops.back());
}

void Navigator::OnIntroTimeUp() {
    if (program_.startupStage == kStageCreatingViews) return;
    if (program_.startupStage == kStageIntro) {
        program_.startupStage = kStageCreatingViews;
        CreateViews();
    }
    CreateMenuBar();
    FollowLink("L000000");
    TellAboutUserFiles();
}

void Navigator::TellAboutUserFiles() {
    std::string text;
    const auto add = [&text](const std::string& paragraph) {
        if (paragraph.empty()) return;
        if (!text.empty()) text += "\n\n";
        text += paragraph;
    };
    if (auto* notes = Find<NotesPage>()) add(notes->List().ConditionMessage());
    if (auto* bookmarks = Find<BookmarksPage>()) add(bookmarks->List().ConditionMessage());
    if (history_) add(history_->File().ConditionMessage());
    if (!text.empty())
        ShowViewMessage(program_, mainWindow_, FromUtf8(text), kMbOk | kMbIconWarning);
}

void Navigator::CreateMenuBar() {
    auto* window = dynamic_cast<MainWindow*>(mainWindow_);
    if (!window || window->Menu()) return;
    if (MenuBar* menuBar = window->CreateMainMenuBar())
        menuBar->SetDisabledImages(kBmpMenuBarDisabled);
}

// Gives the first row with the code, or null. kViewNone would match the history's row, so callers
// must rule that code out first, as ShowRoute and Arrange do.
PlaceView* Navigator::ViewOf(int code) const {
    for (const ViewRow& row : views_)
        if (row.code == code) return row.view.get();
    return nullptr;
}

// A link that does not parse is ignored. Otherwise exactly one record is passed, in a span over a
// local variable; Navigate finishes before it returns, so the span stays valid for as long as it
// is used there.
void Navigator::FollowLink(std::string_view link) {
    std::optional<ParsedLink> parsed = ParseLinkAddress(link);
    if (!parsed) return;
    const std::uint16_t record = static_cast<std::uint16_t>(parsed->record);
    Navigate(parsed->tableField, std::span(&record, 1), parsed->anchor, true);
}

void Navigator::OpenNamedPage(std::string_view name, std::uint16_t record) {
    std::optional<int> table = program_.pages.Find(name);
    if (!table) return;
    // Find counts tables from 0 while a tableField counts from 1. Table 4 is passed as 5, and
    // Navigate subtracts 1 again when it asks the database for the page title.
    Navigate(*table + 1, std::span(&record, 1), std::nullopt, true);
}

// Navigate reports no result, so success is read from currentViewCode_, which Arrange sets once
// the form is shown. A request that was dropped or loaded nothing leaves the commands unlocked,
// unless the form was already up.
void Navigator::OpenNoteForm(std::string_view page, std::uint16_t record) {
    OpenNamedPage(page, record);
    // Only an open note form may lock the other commands; it alone can unlock them.
    if (currentViewCode_ == kViewNoteForm) program_.noteEditing = true;
}

void Navigator::LeaveNoteForm() {
    // The type needs its namespace here because the member function History() hides the name
    // inside the class. Going to the current index, not the one before it, returns to the page
    // under the form, provided that opening the form added no entry.
    vg::History& history = history_->Model();
    history.GoToEntry(history.CurrentIndex());
    program_.noteEditing = false;
}

// Requests are dropped, not queued, while another is running, so a signal sent by a view during
// its own loading cannot start a second navigation inside the first. The route depends on the
// table field, the number of records and the first record.
void Navigator::Navigate(int tableField, std::span<const std::uint16_t> records,
                         const std::optional<std::string>& anchor, bool addToHistory) {
    if (!ready_) return;
    ready_ = false;
    waitCursor_.Show();
    const PlaceRequest place{tableField, {records.begin(), records.end()}, anchor};
    const PageRoute route =
        router_.Resolve(tableField, static_cast<int>(records.size()), place.FirstRecord());
    std::optional<std::string> title = ShowRoute(route, place);
    // The title has three meanings: none records nothing, an empty one is replaced by the page's
    // title from the database, and other text is used as it is. The entry is added after the view
    // is shown, so a place that fails to load leaves no trace.
    if (title && addToHistory && history_) {
        if (title->empty()) *title = program_.database.PageTitle(tableField - 1);
        history_->Model().AddEntry(std::move(*title), tableField, records, anchor);
    }
    waitCursor_.Hide();
    ready_ = true;
}

// Runs a Navigate inside the one in progress, which is why ready_ is opened for the call and
// closed again afterwards; the outer Navigate opens it for good when it ends. The inner call
// records the target, and ShowRoute returns no title for the outer one, so the redirecting place
// gets no entry.
void Navigator::FollowRedirect(const PlaceRequest& place) {
    // Content that sends a place round in a circle stops here instead of forever.
    if (redirectDepth_ >= kMaxRedirects) return;
    ++redirectDepth_;
    ready_ = true;
    Navigate(place, true);
    ready_ = false;
    --redirectDepth_;
}

std::optional<std::string> Navigator::ShowRoute(const PageRoute& route, const PlaceRequest& place) {
    if (route.kind == RouteKind::Redirect) {
        FollowRedirect(route.redirect);
        return std::nullopt;
    }
    const RouteRow& row = RouteFor(route.kind);
    // A page no view shows (an unknown kind, a program page the reader lacks) shows nothing new;
    // its history rule stands.
    if (row.viewCode == kViewNone) {
        if (!row.recordsHistory) return std::nullopt;
        return std::string();
    }
    // A view the reader does not have yet, or one with nothing to show for the place, shows
    // nothing and records nothing: Back must not lead to the page already on screen.
    PlaceView* view = Wanted(row.viewCode);
    if (!view) return std::nullopt;
    // The calculator and the note form come up with the panel open for their edits, before
    // they are laid out.
    if (row.viewCode == kViewCalculator || row.viewCode == kViewNoteForm) {
        currentViewCode_ = kViewNone;
        ShowInputPanel(true);
    }
    // The navigator chooses the key text a grid shows, so the grid gets a request of its own.
    auto* grid = route.kind == RouteKind::CrossReferenceGrid
                     ? dynamic_cast<CrossReferenceLoader*>(view)
                     : nullptr;
    if (grid) grid->LoadTable(CrossReferenceRequest::ForPlace(program_.database, place));
    std::optional<std::string> title = grid ? std::string() : view->LoadPlace(place);
    if (!title) return std::nullopt;
    // A figure has nothing to type into.
    if (row.viewCode == kViewFigure) ShowInputPanel(false);
    Arrange(row.viewCode);
    AfterShow(route.kind, place);
    if (row.viewCode == kViewIndex) WantedBar().SetSearchText(QString(), false);
    if (!row.recordsHistory) return std::nullopt;
    if (!row.fixedTitle.empty()) return std::string(row.fixedTitle);
    return title;
}

void Navigator::OpenSearchResult(const PlaceRequest& place, const std::string& title,
                                 const QStringList& words) {
    Navigate(place, true);
    // A grid records no visit of its own (its selection tree does): the result records it.
    if (currentViewCode_ == kViewCrossReference)
        history_->Model().AddEntry(title, place.tableField, place.records, std::nullopt);
    if (currentViewCode_ == kViewTreeHtml)
        Find<TreeHtmlView>()->Pane().HighlightWords(words);
    else if (html_ && html_->isVisible())
        html_->Viewer()->HighlightWords(words);
}

// Acts only when the index or the key view is the one being left, so Arrange can call it for every
// row it hides. The code is cleared before the panel closes: a refit that arrives while it closes
// then finds no current view to bring back.
void Navigator::Leave(int viewCode) {
    if (viewCode != currentViewCode_ || (viewCode != kViewIndex && viewCode != kViewKey)) return;
    currentViewCode_ = kViewNone;
    if (program_.inputPanel) program_.inputPanel->Hide();
}

void Navigator::ShowInputPanel(bool open) {
    if (!program_.inputPanel) return;
    if (open)
        program_.inputPanel->Show();
    else
        program_.inputPanel->Hide();
}

void Navigator::AfterShow(RouteKind kind, const PlaceRequest& place) {
    // A tree shown for a record chooses the record's item, which records the visit itself.
    // A record the page lacks leaves no item to choose: the navigation records the place.
    if (kind == RouteKind::TableTree && place.FirstRecord() != 0) {
        auto* tableTree = Find<TableTreeView>();
        const bool choosesItem = tableTree->HasPendingItem();
        tableTree->SelectPendingItem();
        if (choosesItem) history_->Model().SetSkipNext(true);
    }
    if (kind == RouteKind::TreeHtml) {
        auto* treeHtml = Find<TreeHtmlView>();
        const bool choosesItem = treeHtml->HasPendingItem();
        treeHtml->SelectPendingItem();
        if (place.FirstRecord() != 0 && choosesItem) history_->Model().SetSkipNext(true);
        if (place.anchor) treeHtml->GoToAnchor(*place.anchor);
    }
    if (kind == RouteKind::ContentPage) WantedBar().LoadSections(Find<ContentPage>()->Sections());
}

bool Navigator::InputPanelOpen() const {
    return program_.inputPanel && program_.inputPanel->IsOpen();
}

void Navigator::UpdateViewRect() {
    const QRect area = ViewArea(mainWindow_->size());
    const QRect visible = program_.inputPanel ? program_.inputPanel->VisibleDesktop() : area;
    program_.viewRect = QRect(0, 0, area.width(), visible.height());
}

void Navigator::Arrange(int viewCode) {
    Arrange(viewCode, false);
}

void Navigator::Refit() {
    Arrange(kArrangeRefit, true);
}

void Navigator::Arrange(int viewCode, bool resized) {
    // Leaving the calculator or the note form lowers the panel it raised, before the screen is
    // measured.
    if ((currentViewCode_ == kViewCalculator || currentViewCode_ == kViewNoteForm) &&
        viewCode != kArrangeRefit && viewCode != currentViewCode_) {
        currentViewCode_ = kViewNone;
        ShowInputPanel(false);
    }
    const bool open = InputPanelOpen();
    if (viewCode == kArrangeRefit && open == sipOpen_ && !resized) return;
    sipOpen_ = open;
    UpdateViewRect();
    // Focus follows the screen: the keys leave the views before they hide, and the view that
    // comes on takes them. A refit leaves them where they are, though the bar that may hold
    // them hides for a moment.
    const QPointer<QWidget> keys =
        viewCode == kArrangeRefit ? QApplication::focusWidget() : nullptr;
    if (viewCode != kArrangeRefit) mainWindow_->setFocus();
    if (bar_) bar_->ShowBar(0);
    const int code = viewCode == kArrangeRefit ? currentViewCode_ : viewCode;
    PlaceView* shown = code == kViewNone ? nullptr : Wanted(code);
    // The page composers share the HTML view: the one about to be shown is not hidden first,
    // so its page is laid out once.
    for (const ViewRow& row : views_)
        if (row.view && row.view.get() != shown &&
            !(shown && row.view->Surface() == shown->Surface())) {
            Leave(row.code);
            row.view->Show(0);
        }
    if (const int mode = BarModeAbove(code); mode != BottomBar::kModeNone) {
        WantedBar().SetMode(mode);
        bar_->ShowBar(1);
    }
    // A refit keeps the panel as the user left it.
    if (code == kViewKey && viewCode != kArrangeRefit) {
        currentViewCode_ = kViewKey;
        if (program_.inputPanel) program_.inputPanel->Show();
    }
    if (shown && viewCode == kArrangeRefit) {
        shown->Refit();
    } else if (shown) {
        const bool hadWindow = WindowOf(shown) != nullptr;
        shown->Show(1);
        // A view that makes its window as it first shows takes its place in the tab order then.
        if (!hadWindow) KeepPlace(WindowOf(shown));
    }
    if (code == kViewIndex) {
        WantedBar().SetMode(BottomBar::kModeSearch);
        bar_->ShowBar(1);
    }
    if (shown && viewCode != kArrangeRefit) shown->TakeFocus();
    if (keys && keys->isVisible()) keys->setFocus(Qt::OtherFocusReason);
    currentViewCode_ = code;
}

void Navigator::SetFontSize(int size) {
    if (size != -1 && size != 1) size = 0;
    program_.settings.fontSize = size;
    program_.fonts.SetContentHeight(ContentFontHeight(size));
    // The views that exist are told in this order; a view made later fits itself as it is made.
    for (int code : {kViewTreeHtml, kViewTableTree})
        if (PlaceView* view = ViewOf(code)) ApplyFontSize(*view);
    if (html_) html_->ApplyZoom();
    for (int code : {kViewPepDecision, kViewIndex, kViewCrossReferenceTree, kViewCrossReference})
        if (PlaceView* view = ViewOf(code)) ApplyFontSize(*view);
}

void Navigator::ApplyFontSize(PlaceView& view) {
    const SharedFonts& fonts = program_.fonts;
    if (auto* treeHtml = dynamic_cast<TreeHtmlView*>(&view)) treeHtml->ApplyFontSize();
    if (auto* tableTree = dynamic_cast<TableTreeView*>(&view))
        tableTree->SetTreeFont(fonts.ContentFont());
    if (auto* pep = dynamic_cast<PepDecisionView*>(&view)) pep->ApplyZoom();
    if (auto* index = dynamic_cast<IndexView*>(&view)) index->ApplyFont(fonts.LinkFont());
    if (auto* crossReferenceTree = dynamic_cast<CrossReferenceTreeView*>(&view))
        crossReferenceTree->SetTreeFont(fonts.ContentFont());
    if (auto* grid = dynamic_cast<CrossReferenceView*>(&view)) grid->ApplyFontSize();
}

}  // namespace vg
