#include "reader/MainWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>

#include "database/PageKind.h"
#include "pages/PageDirectory.h"
#include "platform/Accelerators.h"
#include "platform/InputPanel.h"
#include "platform/MenuBar.h"
#include "platform/MessageBox.h"
#include "platform/NavigationButtons.h"
#include "platform/QtText.h"
#include "platform/Registry.h"
#include "platform/ScaleFactor.h"
#include "platform/Screen.h"
#include "platform/WindowScale.h"
#include "reader/Navigator.h"
#include "reader/NotesCarryOver.h"
#include "reader/Program.h"
#include "resources/Bitmaps.h"
#include "resources/MenuDefinition.h"
#include "text/StringResourceLoader.h"
#include "text/StringTable.h"
#include "views/bookmarks/BookmarksPage.h"
#include "views/history/HistoryView.h"
#include "views/notes/NoteForm.h"

namespace vg {

namespace {
QString StringResource(int id) {
    StringResourceLoader loader;
    return ToQString(loader.LoadString(id));
}
}  // namespace

MainWindow::MainWindow(Program& program, bool inputPanelEnabled) : program_(program) {
    setObjectName(StringResource(kStrWindowClass));
    setWindowTitle(StringResource(kStrAppTitle));
    setWindowIcon(QIcon(LoadBitmap(kIconApplication)));
    // The handheld's screen is the smallest the views are laid out for, and the first size.
    setMinimumSize(kHandheldWindowSize);
    resize(kHandheldWindowSize);
    setAutoFillBackground(true);
    QPalette face = palette();
    face.setColor(QPalette::Window, QColor(0xd4, 0xd0, 0xc8));
    setPalette(face);

    inputPanel_ = new InputPanel(this, InputPanelArea(size()), inputPanelEnabled);
    connect(inputPanel_, &InputPanel::stateChanged, this, &MainWindow::OnInputPanelChanged);
    program_.inputPanel = inputPanel_;
    connect(new Accelerators(this), &Accelerators::commandTriggered, this,
            &MainWindow::OnKeyCommand);
    connect(new NavigationButtons(this), &NavigationButtons::commandTriggered, this,
            &MainWindow::OnKeyCommand);
}

MainWindow::~MainWindow() {
    Shutdown();
    // Clears the shared pointer only if it still refers to this window's panel, so a panel
    // registered since then is kept.
    if (program_.inputPanel == inputPanel_) program_.inputPanel = nullptr;
}

bool MainWindow::Create() {
    std::filesystem::path fontPath = program_.paths.programDirectory / PrivateFont::kFileName;
    // The program directory has precedence; the content directory is the fallback. If neither
    // holds the file, Add fails and the face maps to a substitute, so startup goes on.
    if (!std::filesystem::exists(fontPath))
        fontPath = program_.paths.contentDirectory / PrivateFont::kFileName;

    program_.database.OpenDatabase(program_.paths.contentDirectory);
    // Checked before the window is shown, so with the wrong database the user sees only the error
    // message. The navigator is then never created.
    if (program_.database.ReadDatabaseName() != ContentDatabase::kExpectedName) {
        Message(StringResource(kStrDatabaseDamaged), kMbIconError);
        return false;
    }
    show();
    raise();
    activateWindow();
    // The font is registered before the program's fonts are created, so that the face name already
    // resolves to its family.
    font_.Add(fontPath);
    program_.fonts.Create();
    // The carry-over is skipped when user data may not be written. It runs before the navigator
    // exists, so nothing reached through the navigator can see the notes half carried over.
    if (program_.userDataAccess == RecordStore::Access::ReadWrite)
        CarryNotesOver(Registry(program_.paths.configDirectory / Registry::kFileName),
                       program_.paths.userDirectory);
    navigator_ = std::make_unique<Navigator>(program_, this);
    return true;
}

MenuBar* MainWindow::CreateMainMenuBar() {
    menuBar_ = new MenuBar(this);
    menuBar_->setGeometry(MenuBarArea(size()));
    connect(menuBar_, &MenuBar::commandTriggered, this, &MainWindow::OnCommand);
    if (HistoryView* history = navigator_ ? navigator_->History() : nullptr)
        connect(history, &HistoryView::buttonsChanged, this, &MainWindow::OnHistoryButtons);
    menuBar_->show();
    return menuBar_;
}

void MainWindow::OnHistoryButtons(HistoryButtons buttons) {
    // The history can report a change when there is no menu bar, either before it is created or
    // after Shutdown has deleted it.
    if (!menuBar_) return;
    menuBar_->EnableButton(kCmdBack, buttons.back);
    menuBar_->EnableButton(kCmdForward, buttons.forward);
    menuBar_->EnableButton(kCmdHistoryList, buttons.list);
}

void MainWindow::OnCommand(int command) {
    if (program_.noteEditing || !navigator_) return;
    Navigator& navigator = *navigator_;
    History* history = navigator.History() ? &navigator.History()->Model() : nullptr;
    switch (command) {
        case kCmdAbout:
            navigator.OpenNamedPage(PageDirectory::kAbout);
            break;
        case kCmdHome: {
            const std::uint16_t home = 0;
            navigator.Navigate(0, std::span(&home, 1), std::nullopt, true);
            break;
        }
        case kCmdFontSmall:
        case kCmdFontMedium:
        case kCmdFontLarge: {
            const int size = command - kCmdFontMedium;
            if (size != program_.settings.fontSize) navigator.SetFontSize(size);
            break;
        }
        case kCmdBack:
            if (history) history->StepBack();
            break;
        case kCmdHistoryList:
            if (HistoryView* list = navigator.History())
                list->ShowHistoryList(list->IsListShown() ? 0 : 1);
            break;
        case kCmdForward:
            if (history) history->StepForward();
            break;
        case kCmdKey: {
            const std::uint16_t page = 0;
            navigator.Navigate(program_.database.FirstTableOfKind(kKeyPage) + 1,
                               std::span(&page, 1), std::nullopt, true);
            break;
        }
        case kCmdExit:
            AskToExit();
            break;
        case kCmdAboutMaker:
            navigator.OpenNamedPage(PageDirectory::kAboutMaker);
            break;
        case kCmdViewBookmarks:
            navigator.OpenNamedPage(PageDirectory::kBookmarks);
            break;
        case kCmdIndex:
            navigator.OpenNamedPage(PageDirectory::kIndex);
            break;
        case kCmdLegitimacyNotice:
            navigator.OpenNamedPage(PageDirectory::kLegitimacyNotice);
            break;
        case kCmdAddNote:
            navigator.OpenNoteForm(PageDirectory::kNewNote, 1);
            break;
        case kCmdAddBookmark:
            if (auto* bookmarks = navigator.Find<BookmarksPage>();
                bookmarks && bookmarks->CanPlaceBookmark())
                bookmarks->RunAddBookmarkDialog(inputPanel_);
            break;
        case kCmdViewNotes:
            navigator.OpenNamedPage(PageDirectory::kNotes);
            break;
        case kCmdSearch:
            navigator.OpenNamedPage(PageDirectory::kSearch);
            break;
        default:
            break;
    }
}

void MainWindow::OnKeyCommand(int command) {
    // The window's own keys work at any time; they change nothing the user is doing.
    switch (command) {
        case kCmdFullScreen:
            ToggleFullScreen();
            return;
        case kCmdScaleUp:
        case kCmdScaleDown:
        case kCmdScaleReset:
            ChangeScale(command);
            return;
        default:
            break;
    }
    // Keys do what the menu bar does, and only once it is there.
    if (!menuBar_) return;
    if (command == kCmdInputPanel) {
        inputPanel_->Toggle();
        return;
    }
    if (!menuBar_->OpenDropDown(command)) OnCommand(command);
}

void MainWindow::ToggleFullScreen() {
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void MainWindow::ChangeScale(int command) {
    const double now = ScaleFactor();
    const double next =
        command == kCmdScaleReset ? 1.0 : StepWindowScale(now, command == kCmdScaleUp ? 1 : -1);
    if (next == now) {
        Message(QStringLiteral("The window scale stays %1: it goes from 1 to 4.").arg(next),
                kMbOk | kMbIconInformation);
        return;
    }
    Desktop().SetWindowScale(next);
    // The window's resize lays the views out again.
    SetScaleFactor(next);
}

DesktopSettings MainWindow::Desktop() const {
    return DesktopSettings(program_.paths.configDirectory / DesktopSettings::kFileName);
}

void MainWindow::KeepPlacement() {
    keepPlacement_ = true;
    const WindowPlacement placement = Desktop().Placement(kHandheldWindowSize);
    // A place no screen shows any more (a monitor unplugged) is left to the window manager, and
    // a size larger than the screen is brought within it.
    QScreen* home = placement.position ? QGuiApplication::screenAt(*placement.position) : nullptr;
    if (!home) home = QGuiApplication::primaryScreen();
    if (placement.size) {
        const QSize room = home ? home->availableGeometry().size() : *placement.size;
        resize(placement.size->boundedTo(room).expandedTo(kHandheldWindowSize));
    }
    if (placement.position && QGuiApplication::screenAt(*placement.position))
        move(*placement.position);
    if (placement.fullScreen) setWindowState(windowState() | Qt::WindowFullScreen);
}

void MainWindow::SavePlacement() {
    Desktop().SetPlacement({normalPlace_.position, normalPlace_.size, isFullScreen()});
}

void MainWindow::AskToExit() {
    if (Message(StringResource(kStrConfirmExit), kMbYesNo | kMbIconQuestion) == kIdYes) close();
}

int MainWindow::Message(const QString& text, unsigned style) {
    // A callback set in the program replaces the real box. Its result is returned unchanged, so it
    // must use the same kId values: AskToExit closes only on kIdYes.
    if (program_.showMessage) return program_.showMessage(text, windowTitle(), style);
    return ShowMessageBox(this, text, windowTitle(), style);
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == ScaleFactorChange()) setWindowIcon(QIcon(LoadBitmap(kIconApplication)));
    if (event->type() == QEvent::WindowActivate && program_.startupStage == kStageViewsReady &&
        navigator_)
        navigator_->Arrange(kArrangeRefit);
    return QWidget::event(event);
}

void MainWindow::moveEvent(QMoveEvent* event) {
    if (windowState() == Qt::WindowNoState) normalPlace_.position = pos();
    QWidget::moveEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    if (windowState() == Qt::WindowNoState) normalPlace_.size = size();
    // The input panel and the menu bar span the width; the views fill what is above them.
    inputPanel_->SetPanelRect(InputPanelArea(size()));
    if (menuBar_) menuBar_->setGeometry(MenuBarArea(size()));
    // While the views are being made there is nothing to refit; the intro screen before them
    // follows the window as the views do after.
    if (event->size() != event->oldSize() && program_.startupStage != kStageCreatingViews &&
        navigator_)
        navigator_->Refit();
    QWidget::resizeEvent(event);
}

void MainWindow::OnInputPanelChanged() {
    // The panel covers part of the view area, so opening or closing it calls for a refit, under
    // the same conditions as activation.
    if (program_.startupStage == kStageViewsReady && navigator_) navigator_->Arrange(kArrangeRefit);
}

bool MainWindow::SettleNote() {
    auto* form = navigator_ ? navigator_->Find<NoteForm>() : nullptr;
    if (!program_.noteEditing || !form || !form->HasChanges()) return true;
    switch (Message(QStringLiteral("Save the note before closing?"),
                    kMbSaveDiscardCancel | kMbIconQuestion)) {
        case kIdYes:
            return form->SaveNote();
        case kIdNo:
            return true;
        default:
            return false;
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!shutDown_ && !SettleNote()) {
        event->ignore();
        return;
    }
    Shutdown();
    event->accept();
}

void MainWindow::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    if (keepPlacement_) SavePlacement();
    navigator_.reset();
    font_.Remove();
    delete menuBar_;
    menuBar_ = nullptr;
}

}  // namespace vg
