/*
 * Hands a view's message to the context's callback when one is set and otherwise to the standard
 * box. The overload without a caption loads the program title and goes through the first, so the
 * callback sees that caption too.
 */
#include "views/common/ViewMessage.h"

#include "platform/MessageBox.h"
#include "platform/QtText.h"
#include "text/StringResourceLoader.h"
#include "text/StringTable.h"
#include "views/common/ViewContext.h"

namespace vg {

int ShowViewMessage(const ViewContext& context, QWidget* parent, const QString& text,
                    const QString& caption, unsigned style) {
    if (context.showMessage) return context.showMessage(text, caption, style);
    return ShowMessageBox(parent, text, caption, style);
}

int ShowViewMessage(const ViewContext& context, QWidget* parent, const QString& text,
                    unsigned style) {
    StringResourceLoader loader;
    return ShowViewMessage(context, parent, text, ToQString(loader.LoadString(kStrAppTitle)),
                           style);
}

}  // namespace vg
