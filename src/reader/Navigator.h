#pragma once

#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pages/PageRoute.h"
#include "pages/PlaceView.h"
#include "pages/ViewCode.h"
#include "platform/WaitCursor.h"

class QWidget;

namespace vg {

class BottomBar;
class HistoryView;
class HtmlView;
class Program;
class TextDialog;

// Owns every view and decides which one is on screen. Every way of reaching a page ends in
// Navigate, which asks the page's route which view shows it (the route table), loads the place
// into that view, shows it with Arrange and records the visit in the history. Views never call
// it: they tell what happened by signals, which the navigator connects as it creates them.
class Navigator {
  public:
    Navigator(Program& program, QWidget* mainWindow);
    virtual ~Navigator();
    Navigator(const Navigator&) = delete;
    Navigator& operator=(const Navigator&) = delete;

    void CreateViews();
    void CreateMenuBar();
    void Navigate(int tableField, std::span<const std::uint16_t> records,
                  const std::optional<std::string>& anchor, bool addToHistory);
    void Navigate(const PlaceRequest& place, bool addToHistory) {
        Navigate(place.tableField, place.records, place.anchor, addToHistory);
    }
    // Opens a page known by name; a name the directory lacks does nothing.
    void OpenNamedPage(std::string_view name, std::uint16_t record = 0);
    // Opens the note form through a page ("NewNote", or "Notes" with a note's number + 1); while
    // it is up every command waits for its Save or Cancel.
    void OpenNoteForm(std::string_view page, std::uint16_t record);
    void FollowLink(std::string_view link);
    void Arrange(int viewCode);
    // The main window changed size: the view on screen is laid out again in the new view
    // rectangle as after an input-panel change, keeping what was chosen in it.
    void Refit();
    void SetFontSize(int size);
    // Tells the user, in one message, what is wrong with their files as the views opened them:
    // a damaged list and the names its files were kept under, a list or a settings file that
    // cannot be changed. Nothing when all is well.
    void TellAboutUserFiles();

    int CurrentViewCode() const { return currentViewCode_; }
    bool IsReady() const { return ready_; }
    bool SipState() const { return sipOpen_; }
    const WaitCursor& Cursor() const { return waitCursor_; }

    // The views without a view code of their own: null until a view shows them or is wired to
    // them (the page composers load into the HTML view).
    HtmlView* Html() const { return html_.get(); }
    HistoryView* History() const { return history_; }
    BottomBar* Bar() const { return bar_.get(); }
    // The view of that class in the view table; null until made. The intro screen exists from
    // construction; the history, the home page and the user's lists from CreateViews; every
    // other view from the first time it is wanted.
    template <class View>
    View* Find() const {
        for (const ViewRow& row : views_)
            if (auto* view = dynamic_cast<View*>(row.view.get())) return view;
        return nullptr;
    }

  private:
    using ViewMaker = std::function<std::unique_ptr<PlaceView>()>;
    struct ViewRow {
        int code;  // the Arrange code that shows the view; kViewNone for the history list
        std::unique_ptr<PlaceView> view;
        // Makes and wires the view the first time it is wanted; null for a view made at once.
        ViewMaker make;
    };

    template <class View>
    View& Add(int code, std::unique_ptr<View> view) {
        View& added = *view;
        views_.push_back({code, std::move(view), {}});
        return added;
    }
    // A row whose view is made when it is first wanted; the row keeps its place in the table,
    // so the order in which Arrange hides the views and the destructor deletes them stands.
    void AddLater(int code, ViewMaker make) { views_.push_back({code, nullptr, std::move(make)}); }
    // The view of that code if it has been made.
    PlaceView* ViewOf(int code) const;
    // The view of that code, made (with its wiring, the current fonts and its place in the tab
    // order) if it does not exist yet; null when the reader has no such view.
    PlaceView* Wanted(int code);
    template <class View>
    View& Wanted(int code) {
        return dynamic_cast<View&>(*Wanted(code));
    }
    // The views made when first wanted, each with its wiring.
    std::unique_ptr<PlaceView> MakeComposer(int code);
    std::unique_ptr<PlaceView> MakeTreeHtml();
    std::unique_ptr<PlaceView> MakeTableTree();
    std::unique_ptr<PlaceView> MakeDualList();
    std::unique_ptr<PlaceView> MakeCrossReference();
    std::unique_ptr<PlaceView> MakePepDecision();
    std::unique_ptr<PlaceView> MakeCalculator();
    std::unique_ptr<PlaceView> MakeCrossReferenceTree();
    std::unique_ptr<PlaceView> MakeIndex();
    std::unique_ptr<PlaceView> MakeNoteForm();
    std::unique_ptr<PlaceView> MakeFigure();
    std::unique_ptr<PlaceView> MakeKey();
    std::unique_ptr<PlaceView> MakeSearch();
    // The HTML view, made with the first page composer.
    HtmlView& WantedHtml();
    // The bar, made with its wiring the first time a view shows it or wires to it.
    BottomBar& WantedBar();
    // The window a view shows in; null for the page composers, which show in the HTML view,
    // and for a list page until its check list is made.
    static QWidget* WindowOf(PlaceView* view);
    // A window made late takes the places it had when every view was made at start: under the
    // menu bar, which was made after them (the bar's lower edge lies under its upper one), and
    // in the tab order after the controls of the windows made before it then.
    void KeepPlace(QWidget* made);
    // Gives a view the content font or zoom of the display size chosen.
    void ApplyFontSize(PlaceView& view);
    void OnIntroTimeUp();
    // Shows the page of a route; returns the title for the history, or nothing when the
    // route's rule records no history entry or nothing was shown.
    std::optional<std::string> ShowRoute(const PageRoute& route, const PlaceRequest& place);
    void FollowRedirect(const PlaceRequest& place);
    // Opens a search result's place with its matched words highlighted.
    void OpenSearchResult(const PlaceRequest& place, const std::string& title,
                          const QStringList& words);
    // Leaves the note form for the page it was reached from.
    void LeaveNoteForm();
    // The steps some views take once they are on screen.
    void AfterShow(RouteKind kind, const PlaceRequest& place);
    bool InputPanelOpen() const;
    void ShowInputPanel(bool open);
    // A view that types into the input panel closes it as it is left.
    void Leave(int viewCode);
    void UpdateViewRect();
    // A refit after a resize goes ahead even when the input panel did not change.
    void Arrange(int viewCode, bool resized);

    Program& program_;
    QWidget* mainWindow_;
    PageRouter router_;
    int currentViewCode_ = kViewNone;
    bool sipOpen_ = false;
    bool ready_ = false;
    int redirectDepth_ = 0;
    WaitCursor waitCursor_;

    // Shown under the views that need it; made before any view that is wired to it.
    std::unique_ptr<BottomBar> bar_;
    // The page composers load into the HTML view, so it outlives the view table.
    std::unique_ptr<HtmlView> html_;
    // The cross-reference grid's key and footnote box; it outlives the grid, which shows in it.
    std::unique_ptr<TextDialog> textDialog_;
    // The view table, in the order Arrange hides the views; the destructor deletes them in
    // reverse, so the history, which writes the settings file as it goes, outlives every view
    // that hands a setting back to it.
    std::vector<ViewRow> views_;
    HistoryView* history_ = nullptr;
};

}  // namespace vg
