#pragma once

#include <QString>

class QWidget;

namespace vg {

class ViewContext;

// A message box of a view, captioned with the program's title: modal on `parent`, or handed to
// the context's `showMessage` where a run without a screen (or a test) answers instead. Returns
// the button chosen.
int ShowViewMessage(const ViewContext& context, QWidget* parent, const QString& text,
                    unsigned style);

}  // namespace vg
