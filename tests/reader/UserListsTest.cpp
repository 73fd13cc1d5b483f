#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "platform/ControlId.h"
#include "platform/InputPanel.h"
#include "platform/MenuBar.h"
#include "platform/MessageBox.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "resources/MenuDefinition.h"
#include "support/FileBytes.h"
#include "support/ReaderFixture.h"
#include "support/ReaderHandbook.h"
#include "userdata/NoteList.h"
#include "views/bookmarks/AddBookmarkDialog.h"
#include "views/bookmarks/BookmarksPage.h"
#include "views/bottombar/BottomBar.h"
#include "views/checklist/FakeCheckListView.h"
#include "views/common/TitleStrip.h"
#include "views/edit/EditView.h"
#include "views/history/HistoryView.h"
#include "views/lists/FakeListView.h"
#include "views/notes/NoteForm.h"
#include "views/notes/NotesPage.h"

namespace vg {
namespace {

// The reader handbook with unique ids on the agents' entries, so they can be bookmarked.
HandbookModel BookmarkableHandbook() {
    HandbookModel handbook = test::ReaderHandbook();
    // Pairs of record number and uid. A bookmark made at L040001 is stored as 1101, and one made
    // at L040003 leads back to record 3.
    handbook.pages[2].tables[1].uids = {{1, 1101}, {2, 1102}, {3, 1103}};
    return handbook;
}

class UserListsTest : public ::testing::Test {
  protected:
    // The handbook goes in before Start, since the reader opens on it.
    UserListsTest() : reader_(BookmarkableHandbook()) {
        reader_.Start();
        // Focus and the input panel's typing need the window active.
        reader_.window().activateWindow();
        // An EXPECT, because ASSERT macros return from the function and cannot be used in a
        // constructor. A case therefore still runs after a failure here.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&reader_.window()));
        // The offscreen platform may report a keyboard, beside which the panel stays closed.
        panel().SetKeyboardAttached(false);
    }

    Navigator& nav() { return reader_.navigator(); }
    History& history() { return nav().History()->Model(); }
    BookmarksPage& bookmarks() { return *nav().Find<BookmarksPage>(); }
    NotesPage& notes() { return *nav().Find<NotesPage>(); }
    EditView& form() { return nav().Find<NoteForm>()->Form(); }
    InputPanel& panel() { return *reader_.window().Panel(); }
    QWidget* BarButton(int id) { return FindControl(nav().Bar(), id); }
    void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // A tap at a point of a widget (its centre by default) as the window system delivers it: to
    // the top-level window it lies in.
    static void ClickOnScreen(const QWidget* widget, QPoint point = QPoint(-1, -1)) {
        if (point == QPoint(-1, -1)) point = widget->rect().center();
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(widget->window(), point));
    }

    // Runs `inside` while the Add Bookmark dialog of command 40023 is open, if it opens.
    void AddBookmark(const std::function<void(AddBookmarkDialog&)>& inside) {
        // The callback below writes to this local by reference, so it has to run before the
        // function returns.
        bool opened = false;
        // Queued before the command: a dialog that runs its own event loop keeps OnCommand from
        // returning, and the timer then fires inside that loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = reader_.window().findChild<AddBookmarkDialog*>();
            opened = dialog && dialog->isVisible();
            if (dialog) inside(*dialog);
            // A dialog the case left open must not hold the test up.
            if (dialog && dialog->isVisible()) dialog->reject();
        });
        reader_.window().OnCommand(kCmdAddBookmark);
        // If no dialog opened, the timer is still pending here. It has to fire now, while `opened`
        // and `inside` exist; later it would write through dangling references.
        QCoreApplication::processEvents();
        dialogOpened_ = opened;
    }
    // Replaces the whole text and presses Save. The dialog may stay open afterwards, when the
    // title or the store is refused, so callers check its visibility themselves.
    void TypeAndSave(AddBookmarkDialog& dialog, const QString& title) {
        dialog.Edit()->setText(title);
        Click(FindControl(&dialog, AddBookmarkDialog::kSaveId));
    }
    // Reads the texts from the list box, as the user sees them, not from the list behind the page.
    // Comparing both shows whether they agree.
    std::vector<std::string> Rows(const FakeCheckListView& page) {
        std::vector<std::string> rows;
        QListWidget* box = FindControl<QListWidget>(page.List(), FakeListView::kListBoxId);
        for (int i = 0; i < box->count(); ++i) rows.push_back(box->item(i)->text().toStdString());
        return rows;
    }

    // A directory where the list's store writes its new index before putting it in place, so
    // that the store refuses every change from now on, as on a full disk.
    void RefuseChanges(const char* list) {
        std::filesystem::create_directory(reader_.ContentDir() / (std::string(list) + ".vsi.tmp"));
    }
    // `remove` takes a directory only when it is empty, which holds as long as nothing was written
    // into it.
    void AllowChanges(const char* list) {
        std::filesystem::remove(reader_.ContentDir() / (std::string(list) + ".vsi.tmp"));
    }

    test::ReaderFixture reader_;
    // Whether the dialog was visible when the last AddBookmark call ran its callback.
    bool dialogOpened_ = false;
};

TEST_F(UserListsTest, AddBookmarkTellsOnceWhyAPlaceCannotTakeOne) {
    // No link has been followed yet, so there is no place to bookmark. The reject only matters if
    // a dialog opens against expectation.
    AddBookmark([](AddBookmarkDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(dialogOpened_);
    // ASSERT, because the next lines index the first message and would read past an empty vector.
    ASSERT_EQ(reader_.messages.size(), 1u);
    EXPECT_EQ(reader_.messages[0].text, "You can't place a bookmark here.");
    EXPECT_EQ(reader_.messages[0].caption, "Vantrel Guide 2006");
    EXPECT_EQ(reader_.messages[0].style, kMbOk | kMbIconWarning);

    nav().FollowLink("L040001");
    AddBookmark([this](AddBookmarkDialog& dialog) { TypeAndSave(dialog, "Penicillin"); });
    EXPECT_TRUE(dialogOpened_);
    // Cleared so that message 0 below belongs to the second attempt. That attempt types no title,
    // so its refusal rests on the place alone, which already has "Penicillin".
    reader_.messages.clear();
    AddBookmark([](AddBookmarkDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(dialogOpened_);
    ASSERT_EQ(reader_.messages.size(), 1u);
    EXPECT_EQ(reader_.messages[0].text, "You can't place a bookmark here. Bookmark exists.");
}

// What a person sees and does: the dialog in a window of its own above the open panel, the
// panel a window over it whose taps type into it, and the main window taking none of them.
TEST_F(UserListsTest, TheDialogSitsAboveTheOpenInputPanelAndTypesOnIt) {
    nav().FollowLink("L040001");
    AddBookmark([this](AddBookmarkDialog& dialog) {
        // The window system gives the dialog the keys.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QGuiApplication::focusWindow() == dialog.windowHandle(); }));
        EXPECT_EQ(dialog.windowTitle(), "              Add Bookmark");
        ASSERT_TRUE(panel().IsOpen());
        ASSERT_TRUE(panel().isWindow());
        EXPECT_EQ(panel().windowHandle()->transientParent(), dialog.windowHandle());
        const QRect visible = panel().VisibleDesktop();
        EXPECT_EQ(dialog.pos(),
                  reader_.window().mapToGlobal(QPoint(
                      (240 - dialog.width()) / 2, (visible.bottom() + 1 - dialog.height()) / 2)));
        EXPECT_LT(dialog.frameGeometry().bottom(), panel().mapToGlobal(QPoint(0, 0)).y());
        const QRect client(1, 1 + AddBookmarkDialog::kCaptionHeight, 215, 55);
        EXPECT_EQ(dialog.Edit()->geometry(), QRect(client.left() + 10, client.top() + 7, 195, 18));
        EXPECT_EQ(FindControl(&dialog, AddBookmarkDialog::kSaveId)->geometry(),
                  QRect(client.left() + 10, client.top() + 32, 90, 18));
        EXPECT_EQ(FindControl(&dialog, AddBookmarkDialog::kCancelId)->geometry(),
                  QRect(client.left() + 115, client.top() + 32, 90, 18));
        EXPECT_EQ(QApplication::focusWidget(), dialog.Edit());

        // Delete and then Save with nothing typed keeps the dialog open.
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Delete);
        ClickOnScreen(FindControl(&dialog, AddBookmarkDialog::kSaveId));
        EXPECT_TRUE(dialog.isVisible());
        // The menu bar takes no tap while the dialog runs; the input panel types into it.
        ClickOnScreen(reader_.window().Menu(), QPoint(5, 5));
        for (const char* face : {"q", "w", "e"})
            ClickOnScreen(&panel(), panel().KeyCentre(QString::fromLatin1(face)));
        EXPECT_EQ(dialog.Edit()->text(), "qwe");
        ClickOnScreen(&panel(), panel().KeyCentre(QStringLiteral("Enter")));
    });
    EXPECT_FALSE(panel().IsOpen());
    EXPECT_FALSE(panel().isWindow());
    EXPECT_EQ(bookmarks().List().ItemText(0), "qwe");
    EXPECT_EQ(bookmarks().List().LocationId(0), 1101u);
    EXPECT_TRUE(reader_.messages.empty());
}

TEST_F(UserListsTest, ATitleAlreadyUsedKeepsTheDialogOpenAndCancelStoresNothing) {
    nav().FollowLink("L040001");
    AddBookmark([this](AddBookmarkDialog& dialog) { TypeAndSave(dialog, "Dose"); });
    // A different place, so that the refusal below comes from the title and not from an existing
    // bookmark.
    nav().FollowLink("L040002");
    AddBookmark([this](AddBookmarkDialog& dialog) {
        TypeAndSave(dialog, "Dose");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.Edit()->text(), "Dose");
        Click(FindControl(&dialog, AddBookmarkDialog::kCancelId));
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(bookmarks().List().RecordCount(), 1);
    // Cancel stored nothing, so L040002 is still free. "dose" is accepted beside "Dose", as titles
    // that differ in case count as different.
    AddBookmark([this](AddBookmarkDialog& dialog) { TypeAndSave(dialog, "dose"); });
    EXPECT_EQ(bookmarks().List().RecordCount(), 2);
    EXPECT_FALSE(panel().IsOpen());
}

TEST_F(UserListsTest, TheBookmarksPageOpensABookmarkAndDeletesTheCheckedOnes) {
    for (const char* link : {"L040001", "L040002", "L040003"}) {
        nav().FollowLink(link);
        AddBookmark([this, link](AddBookmarkDialog& dialog) { TypeAndSave(dialog, link); });
    }
    reader_.window().OnCommand(kCmdViewBookmarks);
    EXPECT_EQ(nav().CurrentViewCode(), kViewBookmarks);
    EXPECT_EQ(history().Entries().back().title, "Bookmarks");
    EXPECT_EQ(nav().Bar()->CurrentMode(), BottomBar::kModeBookmarks);
    FakeCheckListView& page = bookmarks().Page();
    EXPECT_EQ(page.objectName(), "t_fakechecklist");
    EXPECT_EQ(FindControl<TitleStrip>(&page, FakeCheckListView::kTitleId)->Text(), "Bookmarks");
    EXPECT_EQ(Rows(page), (std::vector<std::string>{"L040001", "L040002", "L040003"}));
    EXPECT_TRUE(BarButton(BottomBar::kDeleteId)->isVisible());
    EXPECT_FALSE(BarButton(BottomBar::kAddId)->isVisible());

    Click(page.Box(1));
    reader_.answer = kIdYes;
    Click(BarButton(BottomBar::kDeleteId));
    ASSERT_FALSE(reader_.messages.empty());
    EXPECT_EQ(reader_.messages.back().text, "Delete the checked bookmark?");
    EXPECT_EQ(reader_.messages.back().style, kMbYesNo | kMbIconQuestion);
    EXPECT_EQ(Rows(page), (std::vector<std::string>{"L040001", "L040003"}));
    EXPECT_FALSE(page.Box(0)->isChecked());
    EXPECT_FALSE(page.Box(2)->isVisible());

    QListWidget* box = FindControl<QListWidget>(page.List(), FakeListView::kListBoxId);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                      box->visualItemRect(box->item(1)).center());
    EXPECT_EQ(nav().CurrentViewCode(), kViewContentPage);
    EXPECT_EQ(history().Entries().back().tableField, test::kAgentsField);
    EXPECT_EQ(history().Entries().back().records, std::vector<std::uint16_t>{3});
}

TEST_F(UserListsTest, NotesAreWrittenSavedEditedAndDeletedThroughTheBottomBar) {
    reader_.window().OnCommand(kCmdViewNotes);
    EXPECT_EQ(nav().CurrentViewCode(), kViewNoteList);
    EXPECT_EQ(history().Entries().back().title, "Notes");
    EXPECT_TRUE(BarButton(BottomBar::kAddId)->isVisible());
    EXPECT_EQ(BarButton(BottomBar::kDeleteId)->x(), 130);
    // Taken before the form opens, to show that opening the form adds no history entry.
    const int entries = history().EntryCount();

    Click(BarButton(BottomBar::kAddId));
    EXPECT_EQ(nav().CurrentViewCode(), kViewNoteForm);
    EXPECT_TRUE(reader_.program().noteEditing);
    EXPECT_TRUE(panel().IsOpen());
    EXPECT_EQ(history().EntryCount(), entries);
    EXPECT_EQ(FindControl<TitleStrip>(&form(), EditView::kHeadingId)->Text(), "New Note:");
    EXPECT_TRUE(form().TitleBox()->hasFocus());
    // Every command waits for Save or Cancel.
    reader_.window().OnCommand(kCmdHome);
    EXPECT_EQ(nav().CurrentViewCode(), kViewNoteForm);

    // Save with an empty title keeps the form.
    form().TextBox()->setPlainText("Twice a day.");
    // The text alone is not enough: without a title, Save leaves the form open.
    Click(BarButton(BottomBar::kSaveId));
    EXPECT_EQ(nav().CurrentViewCode(), kViewNoteForm);
    QTest::keyClicks(form().TitleBox(), "Doses");
    Click(BarButton(BottomBar::kSaveId));
    EXPECT_EQ(nav().CurrentViewCode(), kViewNoteList);
    EXPECT_FALSE(reader_.program().noteEditing);
    EXPECT_FALSE(panel().IsOpen());
    EXPECT_EQ(Rows(notes().Page()), std::vector<std::string>{"Doses"});
    // Kept whole, since the cancelled edit further down must leave exactly these bytes.
    const std::string record = test::ReadFile(reader_.ContentDir() / "notes.vsd");
    EXPECT_EQ(record.substr(0, 4), std::string(4, '\0'));  // from the notes page's Add
    // 12 bytes before the strings, 5 for "Doses" and 12 for "Twice a day.", 29 in total with no
    // terminators.
    EXPECT_EQ(record.size(), 12u + 5u + 12u);

    // A tap on the row opens it; Cancel changes no file.
    QListWidget* box = FindControl<QListWidget>(notes().Page().List(), FakeListView::kListBoxId);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                      box->visualItemRect(box->item(0)).center());
    EXPECT_EQ(nav().CurrentViewCode(), kViewNoteForm);
    EXPECT_TRUE(reader_.program().noteEditing);
    EXPECT_EQ(FindControl<TitleStrip>(&form(), EditView::kHeadingId)->Text(), "Edit Note:");
    EXPECT_EQ(form().GetTitle(), "Doses");
    EXPECT_EQ(form().GetText(), "Twice a day.");
    // A real change to the text, so that the unchanged file after Cancel proves the edit was
    // dropped.
    form().TextBox()->setPlainText("Changed");
    Click(BarButton(BottomBar::kCancelId));
    EXPECT_EQ(nav().CurrentViewCode(), kViewNoteList);
    EXPECT_EQ(test::ReadFile(reader_.ContentDir() / "notes.vsd"), record);

    Click(notes().Page().Box(0));
    Click(BarButton(BottomBar::kDeleteId));
    EXPECT_TRUE(Rows(notes().Page()).empty());
    EXPECT_EQ(notes().List().RecordCount(), 0);
}

TEST_F(UserListsTest, TheMenuStartsANoteWhoseRecordSaysSo) {
    nav().FollowLink("L040001");
    reader_.window().OnCommand(kCmdAddNote);
    ASSERT_EQ(nav().CurrentViewCode(), kViewNoteForm);
    // The line break is CR LF, to check that the pair reaches the file unaltered.
    form().SetFields("Title", "Line one\r\nLine two");
    Click(BarButton(BottomBar::kSaveId));
    // Back to the page the form was reached from.
    EXPECT_EQ(nav().CurrentViewCode(), kViewContentPage);
    const std::string record = test::ReadFile(reader_.ContentDir() / "notes.vsd");
    // The length is given because a string built from the literal alone would end at the first
    // zero byte. A note begun on the notes page has four zero bytes here instead.
    EXPECT_EQ(record.substr(0, 4), std::string("\x01\0\0\0", 4));
    // The text starts after the 12 leading bytes and the 5 of "Title".
    EXPECT_EQ(record.substr(17), "Line one\r\nLine two");
}

TEST_F(UserListsTest, EveryBookmarkAndNoteIsThereAfterTheReaderEnds) {
    nav().FollowLink("L040001");
    AddBookmark([this](AddBookmarkDialog& dialog) { TypeAndSave(dialog, "Kept"); });
    reader_.window().OnCommand(kCmdAddNote);
    form().SetFields("Note", "text");
    Click(BarButton(BottomBar::kSaveId));
    const auto dir = reader_.ContentDir();
    // The sizes below hold only once the reader's lists have gone, so the reader is closed before
    // the files are measured.
    reader_.Close();
    // Compacted as the lists went: nothing but the records.
    EXPECT_EQ(std::filesystem::file_size(dir / "bookmarks.vsd"), 4u + 4u);
    // 12 leading bytes, 4 for "Note" and 4 for "text". The bookmark file above has 4 leading bytes
    // and 4 for "Kept".
    EXPECT_EQ(std::filesystem::file_size(dir / "notes.vsd"), 12u + 4u + 4u);
    // New lists opened straight from the directory, so the titles can come only from the files.
    BookmarkList bookmarks(dir);
    NoteList notes(dir);
    EXPECT_EQ(bookmarks.ItemText(0), "Kept");
    EXPECT_EQ(notes.ItemText(0), "Note");
}

TEST_F(UserListsTest, ABookmarkTheStoreRefusesKeepsTheDialogOpenWithItsTitle) {
    nav().FollowLink("L040001");
    RefuseChanges("bookmarks");
    AddBookmark([this](AddBookmarkDialog& dialog) {
        TypeAndSave(dialog, "Typed once");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.Edit()->text(), "Typed once");
        // A failed ASSERT leaves just this lambda; AddBookmark then rejects the dialog and the
        // case goes on.
        ASSERT_EQ(reader_.messages.size(), 1u);
        EXPECT_EQ(reader_.messages[0].text, "The bookmark could not be saved.");
        EXPECT_EQ(reader_.messages[0].caption, "Vantrel Guide 2006");
        EXPECT_EQ(reader_.messages[0].style, kMbOk | kMbIconError);

        AllowChanges("bookmarks");
        // Saves again without retyping, so the title must have survived the refusal.
        Click(FindControl(&dialog, AddBookmarkDialog::kSaveId));
        EXPECT_FALSE(dialog.isVisible());
    });
    // Still the one message from the refused attempt; the second Save reported nothing.
    EXPECT_EQ(reader_.messages.size(), 1u);
    EXPECT_EQ(bookmarks().List().ItemText(0), "Typed once");
    // One row, so the refused attempt left none of its own on the page.
    EXPECT_EQ(bookmarks().Page().RowCount(), 1);
}

TEST_F(UserListsTest, ANoteTheStoreRefusesKeepsTheFormOpenWithItsText) {
    reader_.window().OnCommand(kCmdAddNote);
    form().SetFields("Title", "Text typed once");
    // Refused only after the form is open and filled, so the failure falls on Save.
    RefuseChanges("notes");
    Click(BarButton(BottomBar::kSaveId));
    EXPECT_EQ(nav().CurrentViewCode(), kViewNoteForm);
    EXPECT_TRUE(reader_.program().noteEditing);
    EXPECT_EQ(form().GetTitle(), "Title");
    EXPECT_EQ(form().GetText(), "Text typed once");
    ASSERT_EQ(reader_.messages.size(), 1u);
    EXPECT_EQ(reader_.messages[0].text, "The note could not be saved.");
    EXPECT_EQ(reader_.messages[0].style, kMbOk | kMbIconError);
    // The list in memory must not hold a note that the file lacks.
    EXPECT_EQ(notes().List().RecordCount(), 0);

    AllowChanges("notes");
    Click(BarButton(BottomBar::kSaveId));
    EXPECT_FALSE(reader_.program().noteEditing);
    // Still the note started from the menu.
    EXPECT_EQ(test::ReadFile(reader_.ContentDir() / "notes.vsd").substr(0, 4),
              std::string("\x01\0\0\0", 4));
    EXPECT_EQ(notes().List().ItemText(0), "Title");
}

TEST_F(UserListsTest, ADeleteTheStoreRefusesKeepsItsRows) {
    for (const char* link : {"L040001", "L040002"}) {
        nav().FollowLink(link);
        AddBookmark([this, link](AddBookmarkDialog& dialog) { TypeAndSave(dialog, link); });
    }
    reader_.window().OnCommand(kCmdViewBookmarks);
    FakeCheckListView& page = bookmarks().Page();
    const std::string index = test::ReadFile(reader_.ContentDir() / "bookmarks.vsi");
    RefuseChanges("bookmarks");
    Click(page.Box(0));
    Click(page.Box(1));
    reader_.answer = kIdYes;
    Click(BarButton(BottomBar::kDeleteId));
    EXPECT_EQ(reader_.messages.back().text, "Delete the 2 checked bookmarks?");
    EXPECT_EQ(Rows(page), (std::vector<std::string>{"L040001", "L040002"}));
    EXPECT_EQ(bookmarks().List().RecordCount(), 2);
    EXPECT_EQ(test::ReadFile(reader_.ContentDir() / "bookmarks.vsi"), index);
}

// A screenshot run beside a reader reads the user's lists and changes no file of theirs.
TEST(UserListsReadOnly, AReadOnlyRunChangesNoUserFile) {
    // A fixture of its own, because the access mode has to be set between construction and Start,
    // and UserListsTest starts its reader in the constructor.
    test::ReaderFixture reader(BookmarkableHandbook());
    const auto dir = reader.ContentDir();
    {
        BookmarkList list(dir);
        list.AddBookmark(1101, "Dead");
        list.AddBookmark(1102, "Kept");
        // Deletes row 0, "Dead", so "Kept" becomes the first row, as the reader must show it.
        list.DeleteChecked([](int row) { return row == 0; });
    }
    // Read after the block, when the list has been destroyed and can write nothing more.
    const std::string index = test::ReadFile(dir / "bookmarks.vsi");
    const std::string data = test::ReadFile(dir / "bookmarks.vsd");
    reader.program().userDataAccess = RecordStore::Access::ReadOnly;
    reader.Start();
    auto* bookmarks = reader.navigator().Find<BookmarksPage>();
    EXPECT_EQ(bookmarks->List().ItemText(0), "Kept");
    reader.navigator().FollowLink("L040003");
    // L040003 has a uid and no bookmark, so the refusal comes from the access mode and not from
    // the place.
    EXPECT_FALSE(bookmarks->AddBookmark("Not stored"));
    reader.Close();

    EXPECT_EQ(test::ReadFile(dir / "bookmarks.vsi"), index);
    EXPECT_EQ(test::ReadFile(dir / "bookmarks.vsd"), data);  // not compacted either
    // The notes files did not exist before the run, and a read-only start must not create them
    // even empty.
    EXPECT_FALSE(std::filesystem::exists(dir / "notes.vsi"));
    EXPECT_FALSE(std::filesystem::exists(dir / "notes.vsd"));
}

// Damaged notes, met as a person meets them: the reader starts, a message box names the copies
// of the damaged files once, the readable notes are on the notes page, and the next start says
// nothing more.
TEST(UserListsDamaged, TheUserIsToldOnceWhereTheDamagedFilesWereKept) {
    // Every message box that opens is read and closed with the Return key, as a person would.
    std::vector<QString> boxes;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&boxes] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->windowHandle()) return;
        boxes.push_back(box->text());
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    });
    closer.start(20);

    std::string index, data;
    {
        test::ReaderFixture reader(BookmarkableHandbook());
        reader.program().showMessage = nullptr;
        {
            NoteList notes(reader.ContentDir());
            for (const char* title : {"First", "Second", "Third"}) {
                notes.PrepareNewNote(0);
                notes.SaveNote(title, "text");
            }
        }
        // The last byte of the index is lost.
        std::string cut = test::ReadFile(reader.ContentDir() / "notes.vsi");
        cut.pop_back();
        test::WriteFile(reader.ContentDir() / "notes.vsi", cut);

        reader.Start();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].contains("notes.vsi.damaged-")) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].contains("notes.vsd.damaged-")) << boxes[0].toStdString();
        reader.navigator().OpenNamedPage("Notes");
        auto* notes = reader.navigator().Find<NotesPage>();
        QListWidget* rows =
            FindControl<QListWidget>(notes->Page().List(), FakeListView::kListBoxId);
        ASSERT_EQ(rows->count(), 2);
        EXPECT_EQ(rows->item(1)->text(), "Second");
        reader.Close();
        index = test::ReadFile(reader.ContentDir() / "notes.vsi");
        data = test::ReadFile(reader.ContentDir() / "notes.vsd");
    }
    test::ReaderFixture next(BookmarkableHandbook());
    next.program().showMessage = nullptr;
    test::WriteFile(next.ContentDir() / "notes.vsi", index);
    test::WriteFile(next.ContentDir() / "notes.vsd", data);
    next.Start();
    EXPECT_EQ(boxes.size(), 1u) << "the repaired notes open without a word";
}

}  // namespace
}  // namespace vg
