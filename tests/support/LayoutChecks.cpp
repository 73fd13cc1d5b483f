#include "support/LayoutChecks.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <string>

#include "views/common/TitleStrip.h"

namespace vg::test {

namespace {
std::string Text(const QString& text) {
    return text.toStdString();
}
}  // namespace

void ExpectTextsWholeWhereTheyFit(QWidget* view) {
    for (QTreeWidget* tree : view->findChildren<QTreeWidget*>()) {
        if (!tree->isVisible()) continue;
        const int room = tree->viewport()->width();
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const QRect cell = tree->visualItemRect(*it);
            if (cell.isEmpty() || !tree->viewport()->rect().intersects(cell)) continue;
            const int needs = cell.left() + tree->fontMetrics().horizontalAdvance((*it)->text(0));
            if (needs + 8 <= room) {
                EXPECT_LE(cell.left() + tree->fontMetrics().horizontalAdvance((*it)->text(0)),
                          tree->viewport()->width())
                    << Text((*it)->text(0));
            }
        }
        if (tree->header()->length() <= room) {
            EXPECT_FALSE(tree->horizontalScrollBar()->isVisible());
        }
    }
    for (QListWidget* list : view->findChildren<QListWidget*>()) {
        if (!list->isVisible()) continue;
        const int margins =
            2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        for (int i = 0; i < list->count(); ++i) {
            const QString text = list->item(i)->text();
            const int room = list->visualItemRect(list->item(i)).width() - margins;
            if (list->fontMetrics().horizontalAdvance(text) + 4 <=
                list->viewport()->width() - margins) {
                EXPECT_LE(list->fontMetrics().horizontalAdvance(text), room) << Text(text);
            }
        }
    }
    for (QLabel* label : view->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        // Its lines whole in height, descenders too. A framed label without an indent of its
        // own sets its text half an "x" in from the frame on the sides it is aligned to.
        const QFontMetrics metrics = label->fontMetrics();
        const int indent = label->indent() >= 0      ? label->indent()
                           : label->frameWidth() > 0 ? metrics.horizontalAdvance('x') / 2
                                                     : 0;
        const bool upOrDown = label->alignment() & (Qt::AlignTop | Qt::AlignBottom);
        EXPECT_LE(metrics.height(), label->contentsRect().height() - (upOrDown ? indent : 0))
            << Text(label->text());
        if (!label->wordWrap()) {
            EXPECT_LE(metrics.horizontalAdvance(label->text()), label->contentsRect().width())
                << Text(label->text());
        }
    }
    for (TitleStrip* title : view->findChildren<TitleStrip*>()) {
        if (!title->isVisible()) continue;
        if (title->fontMetrics().horizontalAdvance(title->Text()) + 8 <= title->width()) {
            EXPECT_FALSE(title->IsCutShort()) << Text(title->Text());
        }
    }
}

void ExpectStripsSpanTheView(QWidget* view) {
    for (QLabel* label : view->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->isVisibleTo(view) && !label->pixmap().isNull() &&
            label->width() == view->width()) {
            EXPECT_EQ(label->pixmap().deviceIndependentSize().toSize(), label->size())
                << Text(label->objectName());
        }
}

}  // namespace vg::test
