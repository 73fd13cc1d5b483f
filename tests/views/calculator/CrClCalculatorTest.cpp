#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <filesystem>

#include "database/ColumnType.h"
#include "pages/CrClRecord.h"
#include "pages/CrClResultPage.h"
#include "platform/ControlId.h"
#include "platform/InputPanel.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "support/Fixtures.h"
#include "support/ReaderFixture.h"
#include "support/ReaderHandbook.h"
#include "views/calculator/CrClCalculator.h"
#include "views/common/TitleStrip.h"
#include "views/history/HistoryView.h"
#include "views/html/HtmlView.h"

namespace vg {
namespace {

// Builds a page with a single table of one text column and one row, just enough for the page to
// exist under its name.
PageModel Plain(const std::string& name, const std::string& title) {
    PageModel page{title, 2001, {}};
    page.tables.push_back(test::MakeTable(name, {kText}, {{test::Txt("text")}}));
    return page;
}

HandbookModel CalculatorHandbook() {
    HandbookModel handbook = test::ReaderHandbook();
    // The table name is the one Open() passes to the navigator, so the two must stay the same.
    handbook.pages.push_back(Plain("CrClCalculator", "Creatinine Clearance"));
    handbook.pages.push_back(Plain("T10d_01", "Usual Adult Doses"));
    handbook.pages.push_back(Plain("T17a_01", "Doses in Renal Impairment"));
    return handbook;
}

// The page must exist, as the pointer is not checked. Tests that navigate further copy the text
// first, because the reference follows the live page.
const std::string& ResultHtml(Navigator& nav) {
    return nav.Find<CrClResultPage>()->Html();
}

class CrClCalculatorTest : public ::testing::Test {
  protected:
    // The parameter lets a derived fixture run the same helpers on a reader without the input
    // panel.
    explicit CrClCalculatorTest(bool inputPanelEnabled = true)
        : reader_(CalculatorHandbook(), inputPanelEnabled) {}
    void SetUp() override { Start(reader_); }

    // Static and given its reader, so that a test can start a second one the same way, as the
    // restart test does.
    static void Start(test::ReaderFixture& reader) {
        reader.Start();
        reader.program().inputPanel->SetKeyboardAttached(false);
        reader.window().show();
        // QApplication::focusWidget() finds nothing while no window of the program is active, and
        // several tests compare it.
        QApplication::setActiveWindow(&reader.window());
    }

    Navigator& nav() { return reader_.navigator(); }
    History& history() { return nav().History()->Model(); }
    // Dereferences without a check, so the form must exist already, as it does after Open().
    CrClCalculator& calculator() { return *nav().Find<CrClCalculator>(); }
    // Rows 0 to 3 have the ids 1000 to 1003, in the order age, weight, creatinine, height.
    QLineEdit* Edit(int row) { return FindControl<QLineEdit>(&calculator(), 1000 + row); }
    QRadioButton* Radio(int id) { return FindControl<QRadioButton>(&calculator(), id); }
    QPushButton* Button() {
        return FindControl<QPushButton>(&calculator(), CrClCalculator::kCalculateId);
    }
    bool PanelOpen() { return reader_.program().inputPanel->IsOpen(); }

    void Open() { nav().OpenNamedPage("CrClCalculator"); }
    // Replaces the whole content of every field instead of sending keys, and sets the sex each
    // time: female unless male is passed.
    void Type(const char* age, const char* weight, const char* creatinine, const char* height,
              bool male = false) {
        const char* texts[] = {age, weight, creatinine, height};
        for (int row = 0; row < 4; ++row) Edit(row)->setText(QString::fromLatin1(texts[row]));
        Radio(male ? CrClCalculator::kMaleId : CrClCalculator::kFemaleId)->setChecked(true);
    }
    QStringList Texts() {
        QStringList texts;
        for (int row = 0; row < 4; ++row) texts << Edit(row)->text();
        return texts;
    }

    // Input as the window system delivers it, to the top-level window.
    QWindow* Window() { return reader_.window().windowHandle(); }
    void TypeKeys(const char* text) {
        for (; *text; ++text) QTest::keyClick(Window(), *text);
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Window(), key, modifiers);
    }
    void Tap(QWidget* widget) {
        const QPoint at = widget->mapTo(&reader_.window(), QPoint(widget->width() - 4, 9));
        QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, at);
    }

    test::ReaderFixture reader_;
};

TEST_F(CrClCalculatorTest, FormIsPlacedOnceAsTheFormSays) {
    Open();
    EXPECT_EQ(nav().CurrentViewCode(), kViewCalculator);
    EXPECT_TRUE(calculator().isVisible());
    EXPECT_EQ(calculator().objectName(), "calc");
    EXPECT_EQ(calculator().geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(calculator().width(), 240);
    auto* title = FindControl<TitleStrip>(&calculator(), CrClCalculator::kTitleId);
    ASSERT_TRUE(title);
    // One pixel beyond the 240-pixel form on the left, right and top, so those edges of the strip
    // fall outside it.
    EXPECT_EQ(title->geometry(), QRect(-1, -1, 242, 18));
    EXPECT_EQ(title->Text(), "Creatinine Clearance (CrCl) Calculator");
    for (int row = 0; row < 4; ++row) {
        ASSERT_TRUE(Edit(row));
        // A row every 22 pixels: row 3 starts at 88 and ends at 106, just above the sex buttons at
        // 111.
        EXPECT_EQ(Edit(row)->geometry(), QRect(115, 22 + 22 * row, 60, 18));
        EXPECT_EQ(Edit(row)->text(), "0");
    }
    EXPECT_EQ(Radio(CrClCalculator::kFemaleId)->geometry(), QRect(5, 111, 110, 18));
    EXPECT_EQ(Radio(CrClCalculator::kMaleId)->geometry(), QRect(125, 111, 110, 18));
    EXPECT_TRUE(Radio(CrClCalculator::kFemaleId)->isChecked());
    EXPECT_EQ(Button()->geometry(), QRect(65, 133, 110, 21));
    EXPECT_EQ(Button()->text(), "Calculate CrCl");
    // The panel opened for the form, which stays where it was laid out.
    EXPECT_TRUE(PanelOpen());
    // Refitting the view while the panel is open must not move or shrink the form.
    const QRect placed = calculator().geometry();
    nav().Arrange(kArrangeRefit);
    EXPECT_EQ(calculator().geometry(), placed);
    // The form's own entry, recorded once.
    EXPECT_EQ(history().Entries().back().title, "Creatinine Clearance (CrCl) Calculator");
    EXPECT_EQ(history().Entries().back().records.size(), 8u);
}

TEST_F(CrClCalculatorTest, RefusalShowsItsMessageAndKeepsTheTexts) {
    Open();
    const int entries = history().EntryCount();
    // 0.59 is just under the 0.6 limit, and the other three values are acceptable, so only the
    // creatinine can be refused.
    Type("40", "70", "0.59", "70");
    QTest::mouseClick(Button(), Qt::LeftButton);
    ASSERT_EQ(reader_.messages.size(), 1u);
    EXPECT_EQ(reader_.messages[0].text, "Please specify Serum Creatinine >= 0.6 mg/dl.");
    EXPECT_EQ(reader_.messages[0].caption, "Vantrel Guide");
    // The focus goes to the field at fault, row 2, ready for a correction.
    EXPECT_EQ(QApplication::focusWidget(), Edit(2));
    EXPECT_EQ(Texts(), QStringList({"40", "70", "0.59", "70"}));
    EXPECT_EQ(nav().CurrentViewCode(), kViewCalculator);
    // A refused calculation leaves no trace in the history.
    EXPECT_EQ(history().EntryCount(), entries);
    EXPECT_TRUE(PanelOpen());
}

TEST_F(CrClCalculatorTest, ResultPageAndTheWayBackAndForth) {
    Open();
    // Male is chosen because a new form starts as female; finding it checked later proves that the
    // sex was restored and not merely reset.
    Type("40", "123.45", "1", "70", true);
    QTest::mouseClick(Button(), Qt::LeftButton);
    EXPECT_TRUE(reader_.messages.empty());
    EXPECT_EQ(nav().CurrentViewCode(), kViewCrClResult);
    // Leaving the form closed the panel.
    EXPECT_FALSE(PanelOpen());
    EXPECT_NE(ResultHtml(nav()).find("ml/min"), std::string::npos);
    // Counted after the calculation, with form and result as the last two entries. The moves below
    // must leave this number alone.
    const int entries = history().EntryCount();
    EXPECT_EQ(history().Entries().back().title, CrClResultPage::kTitle);
    EXPECT_EQ(history().Entries()[entries - 2].title, "Creatinine Clearance (CrCl) Calculator");
    const std::string page = ResultHtml(nav());

    history().StepBack();
    EXPECT_EQ(nav().CurrentViewCode(), kViewCalculator);
    // Going back refills the form with the texts as they were typed, not with the zeros of a new
    // one.
    EXPECT_EQ(Texts(), QStringList({"40", "123.45", "1", "70"}));
    EXPECT_TRUE(Radio(CrClCalculator::kMaleId)->isChecked());
    EXPECT_EQ(history().EntryCount(), entries);

    history().StepForward();
    EXPECT_EQ(nav().CurrentViewCode(), kViewCrClResult);
    EXPECT_EQ(ResultHtml(nav()), page);
    EXPECT_EQ(history().EntryCount(), entries);

    // Back twice and forward again keeps the newer entries too.
    history().StepBack();
    // The second step goes past the form to the entry before it, so the form itself is reopened on
    // the way forward.
    history().StepBack();
    history().StepForward();
    history().StepForward();
    EXPECT_EQ(history().EntryCount(), entries);
    EXPECT_EQ(ResultHtml(nav()), page);
}

TEST_F(CrClCalculatorTest, ARestartBringsTheCalculationBack) {
    Open();
    // Lighter than the ideal weight, so the page carries a note the restart must bring back.
    Type("60", "50", "1,2", "65");
    QTest::mouseClick(Button(), Qt::LeftButton);
    const std::string page = ResultHtml(nav());
    EXPECT_NE(page.find("With the actual weight: "), std::string::npos);
    reader_.Close();

    test::ReaderFixture again(CalculatorHandbook());
    std::filesystem::copy(reader_.ConfigDir(), again.ConfigDir(),
                          std::filesystem::copy_options::overwrite_existing |
                              std::filesystem::copy_options::recursive);
    Start(again);
    History& restored = again.navigator().History()->Model();
    // The start records the home page after the stored entries.
    const auto& entries = restored.Entries();
    ASSERT_GE(entries.size(), 2u);
    ASSERT_EQ(entries[entries.size() - 2].title, CrClResultPage::kTitle);
    restored.GoToEntry(1);
    EXPECT_EQ(ResultHtml(again.navigator()), page);
    restored.StepBack();
    auto* form = again.navigator().Find<CrClCalculator>();
    EXPECT_EQ(FindControl<QLineEdit>(form, 1002)->text(), "1.2");
    EXPECT_EQ(FindControl<QLineEdit>(form, 1003)->text(), "65");
}

TEST_F(CrClCalculatorTest, KeyboardHabits) {
    Open();
    EXPECT_EQ(QApplication::focusWidget(), Edit(0));
    QTest::keyClicks(Edit(0), "5");
    EXPECT_EQ(Edit(0)->text(), "5");
    QWidget* expected[] = {Edit(1), Edit(2), Edit(3), Radio(CrClCalculator::kFemaleId), Button()};
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    // Enter on the sex does what the button does: here, refuse the weight.
    Radio(CrClCalculator::kFemaleId)->setFocus();
    QTest::keyClick(Radio(CrClCalculator::kFemaleId), Qt::Key_Return);
    ASSERT_EQ(reader_.messages.size(), 1u);
    EXPECT_EQ(reader_.messages[0].text, "Please specify Weight > 0.");
    EXPECT_EQ(reader_.messages[0].caption, "Error");
    EXPECT_EQ(QApplication::focusWidget(), Edit(1));
    Type("40", "70", "1", "70");
    QTest::keyClick(Edit(3), Qt::Key_Return);
    EXPECT_EQ(nav().CurrentViewCode(), kViewCrClResult);
}

TEST_F(CrClCalculatorTest, TypingReplacesTheFieldAndCtrlCCopiesTheResultLine) {
    Open();
    // The fresh "0" is selected: the first key replaces it.
    EXPECT_EQ(QApplication::focusWidget(), Edit(0));
    TypeKeys("75");
    for (const char* text : {"60", "1,4", "62"}) {
        Press(Qt::Key_Tab);
        EXPECT_TRUE(static_cast<QLineEdit*>(QApplication::focusWidget())->hasSelectedText());
        TypeKeys(text);
    }
    EXPECT_EQ(Texts(), QStringList({"75", "60", "1,4", "62"}));
    Press(Qt::Key_Return);
    ASSERT_EQ(nav().CurrentViewCode(), kViewCrClResult);
    QApplication::clipboard()->clear();
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              "CrCl 27 ml/min (abnormal, Cockcroft-Gault); age 75 y, female, weight 60 kg (ideal "
              "50 kg), creatinine 1.4 mg/dl, height 62 in");

    // Back on the form, a tap into a field selects the value that came back from the history.
    history().StepBack();
    ASSERT_EQ(nav().CurrentViewCode(), kViewCalculator);
    Tap(Edit(1));
    EXPECT_EQ(QApplication::focusWidget(), Edit(1));
    TypeKeys("70 lb");
    EXPECT_EQ(Edit(1)->text(), "70 lb");
    // A refusal keeps what was typed and puts the focus back in its field.
    Tap(Edit(3));
    TypeKeys("170");
    Press(Qt::Key_Return);
    ASSERT_EQ(reader_.messages.size(), 1u);
    EXPECT_EQ(reader_.messages[0].text, "Please specify Weight as a number in kg.");
    EXPECT_EQ(reader_.messages[0].caption, "Error");
    EXPECT_EQ(QApplication::focusWidget(), Edit(1));
    EXPECT_EQ(Texts(), QStringList({"75", "70 lb", "1.4", "170"}));
    TypeKeys("70");
    Press(Qt::Key_Return);
    ASSERT_EQ(reader_.messages.size(), 2u);
    EXPECT_EQ(reader_.messages[1].text, "Please specify Height <= 96 inches.");
    EXPECT_EQ(QApplication::focusWidget(), Edit(3));
    EXPECT_EQ(Texts(), QStringList({"75", "70", "1.4", "170"}));
}

TEST_F(CrClCalculatorTest, ALightPatientsResultKeepsItsNoteOnTheWayBackAndForth) {
    Open();
    Type("80", "40", "1", "65");
    Press(Qt::Key_Return);
    ASSERT_EQ(nav().CurrentViewCode(), kViewCrClResult);
    const std::string page = ResultHtml(nav());
    EXPECT_NE(page.find("40ml/min. Abnormal level."), std::string::npos);
    EXPECT_NE(page.find("With the actual weight: 28ml/min."), std::string::npos);
    history().StepBack();
    history().StepForward();
    EXPECT_EQ(ResultHtml(nav()), page);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(
        "CrCl 40 ml/min (abnormal, Cockcroft-Gault), 28 ml/min with the actual weight; age 80 y"));
}

TEST_F(CrClCalculatorTest, ALinkOpensAFreshForm) {
    Open();
    Type("40", "70", "1", "70");
    QTest::mouseClick(Button(), Qt::LeftButton);
    // Opening the page by name gives an empty form; only the history brings earlier values back.
    Open();
    EXPECT_EQ(Texts(), QStringList({"0", "0", "0", "0"}));
}

// The reader run with --no-sip: a real keyboard only.
class CrClCalculatorWithoutPanelTest : public CrClCalculatorTest {
  protected:
    CrClCalculatorWithoutPanelTest() : CrClCalculatorTest(false) {}
};

TEST_F(CrClCalculatorWithoutPanelTest, TypedTextArrivesAndThePanelNeverOpens) {
    // Created before the form opens, so that the count at the end covers the opening too.
    QSignalSpy panelChanges(reader_.program().inputPanel, &InputPanel::stateChanged);
    Open();
    EXPECT_EQ(QApplication::focusWidget(), Edit(0));
    const char* typed[] = {"40", "70", "1", "70"};
    for (const char* text : typed) {
        QWidget* edit = QApplication::focusWidget();
        // Selects the initial "0" so that typing replaces it; otherwise the first field would read
        // "040".
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        // The loop follows the focus and not the row numbers, so the values land correctly only if
        // Tab visits the fields in order.
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    EXPECT_EQ(Texts(), QStringList({"40", "70", "1", "70"}));
    EXPECT_FALSE(PanelOpen());
    // The focus is on the sex now; Enter there calculates.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(reader_.messages.empty());
    EXPECT_EQ(nav().CurrentViewCode(), kViewCrClResult);
    // The sex was never touched, so this is the result for the default, female, with the four
    // typed values.
    EXPECT_NE(ResultHtml(nav()).find("81ml/min. Abnormal level."), std::string::npos);
    EXPECT_EQ(panelChanges.count(), 0);
}

}  // namespace
}  // namespace vg
