#pragma once

#include <optional>
#include <string>

#include "pages/PlaceRequest.h"

namespace vg {

// What the navigator shows a place in: a page composer, which shows through the one HTML
// view, or a view window of its own.
class PlaceView {
  public:
    virtual ~PlaceView() = default;

    // Loads the place into the view. Returns the title for the history (empty: the page's own
    // title), or nothing when the view has nothing to show for the place.
    virtual std::optional<std::string> LoadPlace(const PlaceRequest& place) = 0;
    // 0 hides, anything else shows.
    virtual void Show(int command) = 0;
    // Shows the view again, fitted to a view rectangle the input panel has changed; a view
    // whose showing starts it afresh keeps what is chosen in it here.
    virtual void Refit() { Show(1); }
    // Gives the keyboard focus to the control a person types into or moves in first; called as
    // the view comes on screen.
    virtual void TakeFocus() {}
    // The window the view shows in; the page composers all share the HTML view's.
    virtual const void* Surface() const { return this; }
};

}  // namespace vg
