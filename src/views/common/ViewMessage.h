#pragma once

#include <QString>

class QWidget;

namespace vg {

class ViewContext;

// A message box of a view: modal on `parent` (none: owned by no window), or handed to the
// context's `showMessage` where a run without a screen (or a test) answers instead. Returns the
// button chosen.
int ShowViewMessage(const ViewContext& context, QWidget* parent, const QString& text,
                    const QString& caption, unsigned style);
// The same, captioned with the program's title.
int ShowViewMessage(const ViewContext& context, QWidget* parent, const QString& text,
                    unsigned style);

}  // namespace vg
