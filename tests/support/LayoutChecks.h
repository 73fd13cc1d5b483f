#pragma once

class QWidget;

namespace vg::test {

// Texts that fit their control show whole: tree labels within the viewport, list rows without
// an ellipsis, labels' lines in their height and one-line labels in their width, titles on one
// line without a cut.
void ExpectTextsWholeWhereTheyFit(QWidget* view);

// A picture strip across the view (the divider, the dual list's strip) is drawn as wide.
void ExpectStripsSpanTheView(QWidget* view);

}  // namespace vg::test
