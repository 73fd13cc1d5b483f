#include "platform/TabOrder.h"

#include <QWidget>

namespace vg {

std::vector<QWidget*> TabStops(const QWidget& widget) {
    std::vector<QWidget*> stops;
    QWidget* const window = widget.window();
    QWidget* link = window;
    do {
        if ((link == &widget || widget.isAncestorOf(link)) && link->focusPolicy() != Qt::NoFocus)
            stops.push_back(link);
        link = link->nextInFocusChain();
    } while (link && link != window);
    return stops;
}

void PlaceInTabOrder(const std::vector<QWidget*>& stops, QWidget* after) {
    for (QWidget* stop : stops) {
        QWidget::setTabOrder(after, stop);
        after = stop;
    }
}

}  // namespace vg
