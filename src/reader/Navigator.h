#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pages/PageRoute.h"
#include "platform/WaitCursor.h"

class QWidget;

namespace vg {

class BuiltinPage;
class ContentPage;
class GroupsView;
class HistoryView;
class HtmlView;
class IntroScreen;
class PlacesListPage;
class PlainTextPage;
class Program;

// Arguments of Arrange: which view to show (and with it which bottom-bar mode).
enum ViewCode : int {
    kViewNone = 0,
    kViewGroups = 1,
    kViewPepDecision = 5,
    kViewBuiltinPage = 6,
    kViewTreeHtml = 7,
    kViewCalculator = 8,
    kViewIntro = 9,
    kViewDualList = 10,
    kViewPlainText = 11,
    kViewIndex = 14,
    kViewPlacesList = 15,
    kViewCrossReference = 19,
    kViewCrossReferenceTree = 20,
    kViewContentPage = 27,
    kViewTableTree = 33,
    kViewBookmarks = 37,
    kViewNoteList = 38,
    kViewNoteForm = 39,
    kViewFigure = 40,
    kViewCrClResult = 42,
    kViewKey = 43,
    // Re-arrange the current view after the input panel opened or closed.
    kArrangeRefit = 1000,
};

// Owns every view and decides which one is on screen. Every way of reaching a page ends in
// Navigate, which asks the page's kind where to show it, shows that view with Arrange and
// records the visit in the history.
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
    // Opens a page known by name with record 0; a name the directory lacks does nothing.
    void OpenNamedPage(std::string_view name, std::uint16_t record = 0);
    void FollowLink(std::string_view link);
    void Arrange(int viewCode);
    void SetFontSize(int size);

    int CurrentViewCode() const { return currentViewCode_; }
    bool IsReady() const { return ready_; }
    bool SipState() const { return sipOpen_; }
    const WaitCursor& Cursor() const { return waitCursor_; }

    // The views; null until CreateViews (the intro screen exists from construction).
    IntroScreen* Intro() const { return intro_.get(); }
    HistoryView* History() const { return history_.get(); }
    HtmlView* Html() const { return html_.get(); }
    GroupsView* Groups() const { return groups_.get(); }
    ContentPage* Content() const { return contentPage_.get(); }
    PlainTextPage* PlainText() const { return plainText_.get(); }
    PlacesListPage* Places() const { return places_.get(); }
    BuiltinPage* Builtin() const { return builtin_.get(); }

  private:
    // One view as Arrange sees it: its code, its window (shared by the page composers) and
    // how to show (command != 0) or hide it.
    struct ArrangedView {
        int code;
        QWidget* window;
        std::function<void(int command)> show;
    };

    // Shows the page of a route; returns the title for the history, or nothing when the
    // route's rule records no history entry.
    std::optional<std::string> ShowRoute(const PageRoute& route, int tableField,
                                         std::span<const std::uint16_t> records,
                                         const std::optional<std::string>& anchor);
    void FollowRedirect(const PlaceRequest& place);
    bool InputPanelOpen() const;
    void UpdateViewRect();

    Program& program_;
    QWidget* mainWindow_;
    PageRouter router_;
    int currentViewCode_ = kViewNone;
    bool sipOpen_ = false;
    bool ready_ = false;
    int redirectDepth_ = 0;
    WaitCursor waitCursor_;
    std::vector<ArrangedView> arrangeOrder_;

    std::unique_ptr<IntroScreen> intro_;
    std::unique_ptr<HistoryView> history_;
    std::unique_ptr<HtmlView> html_;
    std::unique_ptr<GroupsView> groups_;
    std::unique_ptr<PlainTextPage> plainText_;
    std::unique_ptr<PlacesListPage> places_;
    std::unique_ptr<ContentPage> contentPage_;
    std::unique_ptr<BuiltinPage> builtin_;
};

}  // namespace vg
