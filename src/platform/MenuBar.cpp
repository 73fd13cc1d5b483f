#include "platform/MenuBar.h"

#include <QMenu>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>
#include <algorithm>

#include "platform/Accelerators.h"
#include "platform/QtText.h"
#include "platform/ScaleFactor.h"
#include "platform/Screen.h"
#include "resources/Bitmaps.h"
#include "resources/MenuDefinition.h"

namespace vg {

namespace {
constexpr int kButtonWidth = 22;
constexpr int kSeparatorWidth = 10;

// What a screen reader says for a button: the name of its command.
QString CommandName(int command) {
    switch (command) {
        case kCmdMainMenu:
            return QStringLiteral("Main menu");
        case kCmdBack:
            return QStringLiteral("Back");
        case kCmdHistoryList:
            return QStringLiteral("History list");
        case kCmdForward:
            return QStringLiteral("Forward");
        case kCmdHome:
            return QStringLiteral("Home");
        case kCmdIndex:
            return QStringLiteral("Index");
        case kCmdNotesMenu:
            return QStringLiteral("Notes");
        case kCmdBookmarksMenu:
            return QStringLiteral("Bookmarks");
        case kCmdKey:
            return QStringLiteral("Key of abbreviations");
        case kCmdExit:
            return QStringLiteral("Exit");
        default:
            return {};
    }
}
// A button of the bar as the handheld draws it: its image, framed only while it is held down,
// never for the pointer resting on it, so that a tapped button looks as before once released.
class BarButton : public QToolButton {
  public:
    using QToolButton::QToolButton;

  protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
        option.activeSubControls = QStyle::SC_None;
        p.drawComplexControl(QStyle::CC_ToolButton, option);
    }
};

// The tip of a button: its name and, where it has one, its key.
QString ToolTipOf(int command) {
    for (const Accelerator& accelerator : AcceleratorTable()) {
        if (accelerator.command != command) continue;
        const QList<QKeySequence> keys =
            QKeySequence::listFromString(QString::fromLatin1(accelerator.keys));
        if (!keys.isEmpty())
            return QStringLiteral("%1 (%2)").arg(CommandName(command),
                                                 keys.front().toString(QKeySequence::NativeText));
    }
    return CommandName(command);
}
}  // namespace

MenuBar::MenuBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("menubar"));
    setAccessibleName(QStringLiteral("Menu bar"));
    setAutoFillBackground(true);
    QPalette face = palette();
    face.setColor(QPalette::Window, QColor(0xd4, 0xd0, 0xc8));
    setPalette(face);

    for (int popup = 0; popup < 3; ++popup) {
        popups_[popup] = new QMenu(this);
        connect(popups_[popup], &QMenu::aboutToShow, this, [this, popup] { FillPopup(popup); });
    }

    int index = 0;
    for (const MenuBarButtonDefinition& definition : MenuBarButtons()) {
        auto* button = new BarButton(this);
        button->setObjectName(QString::number(definition.command));
        button->setAccessibleName(CommandName(definition.command));
        button->setToolTip(ToolTipOf(definition.command));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(QSize(kMenuBarImageSize, kMenuBarImageSize));
        if (definition.popup >= 0) {
            popups_[definition.popup]->setAccessibleName(button->accessibleName());
            button->setMenu(popups_[definition.popup]);
            button->setPopupMode(QToolButton::InstantPopup);
            button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
        } else {
            const int command = definition.command;
            connect(button, &QToolButton::clicked, this,
                    [this, command] { emit commandTriggered(command); });
        }
        buttons_[index++] = button;
    }
    // As on the handheld until the bar is given its width (a hidden bar learns it as it shows).
    PlaceButtons(kScreenWidth);
    LoadImages();
}

// The buttons keep their order and size whatever the bar's width: all but the last from the
// left, the exit button at the right end, each group behind its separator.
void MenuBar::PlaceButtons(int barWidth) {
    int x = 0;
    const int last = kMenuBarButtonCount - 1;
    for (int index = 0; index < last; ++index) {
        if (index == 1) {
            separators_[0] = x;
            x += kSeparatorWidth;
        }
        buttons_[index]->setGeometry(x, 0, kButtonWidth, kMenuBarHeight);
        x += kButtonWidth;
    }
    const int exitLeft = std::max(x + kSeparatorWidth, barWidth - kButtonWidth);
    separators_[1] = exitLeft - kSeparatorWidth;
    buttons_[last]->setGeometry(exitLeft, 0, kButtonWidth, kMenuBarHeight);
}

void MenuBar::resizeEvent(QResizeEvent*) {
    PlaceButtons(width());
}

void MenuBar::SetDisabledImages(int bitmap) {
    disabledBitmap_ = bitmap;
    LoadImages();
}

bool MenuBar::event(QEvent* event) {
    if (event->type() == ScaleFactorChange()) LoadImages();
    return QWidget::event(event);
}

// Image `index` of a strip of 16 x 16 images, drawn at the strip's device pixel ratio.
QPixmap MenuBar::Cell(const QPixmap& strip, int index) {
    const qreal ratio = strip.devicePixelRatio();
    const int size = qRound(kMenuBarImageSize * ratio);
    // copy() works in device pixels. At a ratio of 1.5 a 16-pixel image is 24 wide, and image 2
    // starts at 48.
    QPixmap cell = strip.copy(qRound(index * kMenuBarImageSize * ratio), 0, size, size);
    // Set on the piece so that it is drawn at its logical size instead of its full pixel size.
    cell.setDevicePixelRatio(ratio);
    return cell;
}

void MenuBar::LoadImages() {
    const QPixmap images = LoadBitmap(kBmpMenuBarButtons);
    const QPixmap disabledImages = disabledBitmap_ ? LoadBitmap(disabledBitmap_) : QPixmap();
    int index = 0;
    for (const MenuBarButtonDefinition& definition : MenuBarButtons()) {
        QIcon icon;
        icon.addPixmap(Cell(images, definition.image), QIcon::Normal);
        if (!disabledImages.isNull())
            icon.addPixmap(Cell(disabledImages, definition.image), QIcon::Disabled);
        buttons_[index++]->setIcon(icon);
    }
}

QMenu* MenuBar::Popup(int popup) {
    FillPopup(popup);
    return popups_.at(popup);
}

void MenuBar::FillPopup(int popup) {
    QMenu* menu = popups_.at(popup);
    if (!menu->isEmpty()) return;
    for (const MenuItemDefinition& item : MenuPopup(popup)) {
        if (item.command == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(FromUtf8(item.text));
        action->setData(item.command);
        const int command = item.command;
        connect(action, &QAction::triggered, this,
                [this, command] { emit commandTriggered(command); });
    }
}

bool MenuBar::OpenDropDown(int command) {
    QToolButton* button = Button(command);
    QMenu* menu = button ? button->menu() : nullptr;
    if (!menu) return false;
    FillPopup(static_cast<int>(std::ranges::find(popups_, menu) - popups_.begin()));
    // Above the button, as a tap on it opens the menu from the bottom of the screen.
    const QPoint corner = button->mapToGlobal(QPoint(0, 0));
    menu->popup(QPoint(corner.x(), corner.y() - menu->sizeHint().height()));
    return true;
}

QToolButton* MenuBar::Button(int command) const {
    for (QToolButton* button : buttons_)
        if (button->objectName().toInt() == command) return button;
    return nullptr;
}

void MenuBar::EnableButton(int command, bool enable) {
    // A command with no button is passed over, so callers need not check first.
    if (QToolButton* button = Button(command)) button->setEnabled(enable);
}

bool MenuBar::IsButtonEnabled(int command) const {
    QToolButton* button = Button(command);
    // A command with no button counts as disabled.
    return button && button->isEnabled();
}

void MenuBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(0, 0, width(), 0);
    // Each gap gets a grey line with a white one to its right, which looks like a groove. For the
    // gap at 22 they stand at 27 and 28.
    for (int x : separators_) {
        const int middle = x + kSeparatorWidth / 2;
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawLine(middle, 4, middle, kMenuBarHeight - 5);
        p.setPen(Qt::white);
        p.drawLine(middle + 1, 4, middle + 1, kMenuBarHeight - 5);
    }
}

}  // namespace vg
