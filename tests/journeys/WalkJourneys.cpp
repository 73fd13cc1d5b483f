// What a walk through the reader on a desktop showed: clipped labels, a cut jump list, texts
// cut short without a word, tips, and the corner between two scroll bars.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>

#include "journeys/Journey.h"
#include "journeys/Pointer.h"
#include "models/CrossReferenceGrid.h"
#include "models/CrossReferenceTable.h"
#include "platform/ControlId.h"
#include "platform/MenuBar.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "resources/MenuDefinition.h"
#include "views/bottombar/BottomBar.h"
#include "views/bottombar/ComboPopup.h"
#include "views/common/TitleStrip.h"
#include "views/crossref/CrossReferenceView.h"
#include "views/crossreftree/CrossReferenceTreeView.h"
#include "views/figure/FigureView.h"
#include "views/index/IndexView.h"
#include "views/lists/FakeListView.h"
#include "views/tree/TableTreeView.h"

namespace vg {
namespace {

// A label shows its whole text when it is at least as wide as the text in its font.
void ExpectWholeText(const QLabel* label) {
    ASSERT_TRUE(label->isVisible());
    EXPECT_GE(label->contentsRect().width(),
              QFontMetrics(label->font()).horizontalAdvance(label->text()))
        << label->text().toStdString();
}

TEST(WalkJourney, TheBarsLabelsShowTheirWholeText) {
    test::Journey journey;
    journey.Key(Qt::Key_F, Qt::ControlModifier);
    const BottomBar& bar = *journey.Nav().Bar();
    const auto* search = FindControl<QLabel>(&bar, BottomBar::kSearchLabelId);
    ExpectWholeText(search);
    EXPECT_LE(search->geometry().right(), bar.SearchBox()->x());

    journey.OpenIndexEntry("acineto");
    const auto* jump = FindControl<QLabel>(&bar, BottomBar::kJumpLabelId);
    ExpectWholeText(jump);
    EXPECT_LE(jump->geometry().right(), FindControl(&bar, BottomBar::kJumpArrowId)->x());
}

TEST(WalkJourney, TheJumpListShowsEveryRowWholeAndLabelsThatHaveRoomUncut) {
    test::Journey journey;
    journey.OpenIndexEntry("acineto");
    const BottomBar& bar = *journey.Nav().Bar();
    journey.Click(FindControl(&bar, BottomBar::kJumpLabelId));
    const ComboPopup& popup = bar.JumpList();
    ASSERT_TRUE(popup.isVisible());
    const auto* list = FindControl<QListWidget>(&popup, ComboPopup::kListId);
    ASSERT_GT(list->count(), 0);
    const QRect inside = list->viewport()->rect();
    for (int row = 0; row < std::min(list->count(), ComboPopup::kMaxRows); ++row) {
        const QRect item = list->visualItemRect(list->item(row));
        EXPECT_TRUE(inside.contains(item)) << row;
    }
    // Labels narrower than the screen show whole.
    if (list->sizeHintForColumn(0) < journey.Window().width() - 2 * list->frameWidth()) {
        EXPECT_GE(inside.width(), list->sizeHintForColumn(0));
    }
}

TEST(WalkJourney, MenuBarButtonsTellTheirNameAndKey) {
    const std::pair<int, QString> tips[] = {{kCmdBack, QStringLiteral("Back (Alt+Left)")},
                                            {kCmdIndex, QStringLiteral("Index (Ctrl+F)")},
                                            {kCmdNotesMenu, QStringLiteral("Notes")}};
    for (const auto& [command, tip] : tips) {
        // A session each: a tip shown once wakes the next at once, with its own text first.
        test::Journey journey;
        EXPECT_EQ(test::HoverTip(journey.Window().Menu()->Button(command)), tip);
    }
}

TEST(WalkJourney, ATitleCutShortShowsWholeAsATip) {
    test::Journey journey;
    journey.OpenIndexEntry("antibiotic conc");
    ASSERT_EQ(journey.Nav().CurrentViewCode(), kViewFigure);
    auto* title = FindControl<TitleStrip>(journey.Nav().Find<FigureView>(), FigureView::kTitleId);
    ASSERT_TRUE(title->IsCutShort());
    EXPECT_EQ(test::HoverTip(title), title->Text());
}

TEST(WalkJourney, AnIndexRowCutShortShowsWholeAsATip) {
    test::Journey journey;
    journey.Key(Qt::Key_F, Qt::ControlModifier);
    journey.Type("amoxicillin-clavulanate, r");
    const auto* list = journey.Nav().Find<IndexView>()->findChild<QListWidget*>(
        QString::number(FakeListView::kListBoxId));
    ASSERT_NE(list, nullptr);
    const QListWidgetItem* row = list->currentItem();
    ASSERT_NE(row, nullptr);
    ASSERT_GT(list->fontMetrics().horizontalAdvance(row->text()), list->viewport()->width());
    EXPECT_EQ(test::HoverTip(list->viewport(), list->visualItemRect(row).center()), row->text());
}

TEST(WalkJourney, ATreeItemCutShortShowsWholeAsATip) {
    test::Journey journey;
    journey.OpenIndexEntry("aminop");
    ASSERT_EQ(journey.Nav().CurrentViewCode(), kViewTableTree);
    QTreeWidget& tree = journey.Nav().Find<TableTreeView>()->Tree();
    const QTreeWidgetItem* cut = nullptr;
    for (QTreeWidgetItemIterator it(&tree); *it && !cut; ++it) {
        const QRect cell = tree.visualItemRect(*it);
        if (!cell.isEmpty() && tree.viewport()->rect().contains(cell.topLeft()) &&
            cell.left() + tree.fontMetrics().horizontalAdvance((*it)->text(0)) >
                tree.viewport()->width())
            cut = *it;
    }
    ASSERT_NE(cut, nullptr);
    const QRect cell = tree.visualItemRect(cut);
    EXPECT_EQ(test::HoverTip(tree.viewport(), QPoint(cell.left() + 10, cell.center().y())),
              cut->text(0));
}

TEST(WalkJourney, AGridHeaderCutShortShowsWholeAsATip) {
    test::Journey journey;
    journey.OpenIndexEntry("activity spectra, antib");
    QTreeWidget& tree = journey.Nav().Find<CrossReferenceTreeView>()->Tree();
    // A tap on the label of "Compare All": beside a label a press does nothing.
    journey.Click(tree.viewport(),
                  tree.visualItemRect(tree.topLevelItem(0)).topLeft() + QPoint(25, 5));
    ASSERT_EQ(journey.Nav().CurrentViewCode(), kViewCrossReference);
    const auto* grid = journey.Nav().Find<CrossReferenceView>();
    // The first row header cut short among the rows on screen.
    int line = 0;
    const HeaderEntry* cut = nullptr;
    for (int row = 0; row < grid->Table().RowCount() && !cut; ++row) {
        const HeaderEntry& header = grid->Table().RowHeader(row);
        if (!header.visible) continue;
        if (header.truncated)
            cut = &header;
        else
            ++line;
    }
    ASSERT_NE(cut, nullptr);
    const QPoint at(grid::kHeaderWidth / 2,
                    grid::kStripTop + (line + 1) * grid::kLineHeight + grid::kLineHeight / 2);
    EXPECT_EQ(test::HoverTip(grid, at), QString::fromStdU16String(cut->label));
}

}  // namespace
}  // namespace vg
