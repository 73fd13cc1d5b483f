#pragma once

namespace vg {

// Which view Arrange shows (and with it which bottom-bar mode).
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
    kViewSearch = 44,
    // Re-arrange the current view after the input panel opened or closed.
    kArrangeRefit = 1000,
};

}  // namespace vg
