#include "platform/InputPanel.h"

#include <QApplication>
#include <QInputDevice>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

namespace vg {

namespace {
constexpr int kRows = 5;
const char* const kLetterRows[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};

// One device of keyboard type is enough; an empty list counts as no keyboard.
bool RealKeyboardAttached() {
    const QList<const QInputDevice*> devices = QInputDevice::devices();
    return std::any_of(devices.begin(), devices.end(), [](const QInputDevice* device) {
        return device->type() == QInputDevice::DeviceType::Keyboard;
    });
}
}  // namespace

InputPanel::InputPanel(QWidget* parent, const QRect& panelRect, bool enabled)
    : QWidget(parent),
      panelRect_(panelRect),
      enabled_(enabled),
      keyboardAttached_(RealKeyboardAttached()) {
    setObjectName(QStringLiteral("sip"));
    // A tap must not take the focus, because Type sends its events to whichever control has it.
    setFocusPolicy(Qt::NoFocus);
    setGeometry(panelRect_);
    BuildKeys();
    hide();
}

void InputPanel::SetPanelRect(const QRect& panelRect) {
    if (panelRect == panelRect_) return;
    panelRect_ = panelRect;
    keys_.clear();
    pressed_ = -1;
    BuildKeys();
    if (home_)
        setGeometry(QRect(home_->mapToGlobal(panelRect_.topLeft()), panelRect_.size()));
    else
        setGeometry(panelRect_);
    update();
}

void InputPanel::BuildKeys() {
    const int rowHeight = panelRect_.height() / kRows;
    const int keyWidth = panelRect_.width() / 10;
    for (int row = 0; row < 4; ++row) {
        const QString letters = QString::fromLatin1(kLetterRows[row]);
        // Centres the row. In a panel 240 wide a key is 24 wide, so the nine keys of the third row
        // start at 12.
        int x = (panelRect_.width() - keyWidth * letters.size()) / 2;
        // The fourth row starts after Shift instead: at width 240 its seven keys run from 36 to
        // 204, just where Backspace begins.
        if (row == 3) x = keyWidth * 3 / 2;
        for (QChar letter : letters) {
            keys_.push_back({QRect(x, row * rowHeight, keyWidth, rowHeight), QString(letter), 0,
                             QString(letter)});
            x += keyWidth;
        }
    }
    const int bottom = 4 * rowHeight;
    const int shiftWidth = keyWidth * 3 / 2;
    keys_.push_back({QRect(0, 3 * rowHeight, shiftWidth, rowHeight),
                     {},
                     Qt::Key_Shift,
                     QStringLiteral("Shift")});
    keys_.push_back({QRect(panelRect_.width() - shiftWidth, 3 * rowHeight, shiftWidth, rowHeight),
                     {},
                     Qt::Key_Backspace,
                     QStringLiteral("\u2190")});
    keys_.push_back(
        {QRect(0, bottom, keyWidth * 2, rowHeight), QStringLiteral("-"), 0, QStringLiteral("-")});
    keys_.push_back({QRect(keyWidth * 2, bottom, keyWidth * 5, rowHeight), QStringLiteral(" "),
                     Qt::Key_Space, QString()});
    keys_.push_back({QRect(keyWidth * 7, bottom, keyWidth, rowHeight), QStringLiteral("."), 0,
                     QStringLiteral(".")});
    // Enter takes what is left of the width, including the pixels lost when the key width was
    // rounded down.
    keys_.push_back({QRect(keyWidth * 8, bottom, panelRect_.width() - keyWidth * 8, rowHeight),
                     {},
                     Qt::Key_Return,
                     QStringLiteral("Enter")});
}

void InputPanel::Show() {
    if (keyboardAttached_) return;
    Open();
}

void InputPanel::Toggle() {
    // Calls Open directly to bypass the keyboard check in Show; a disabled panel still stays
    // closed.
    if (open_)
        Hide();
    else
        Open();
}

void InputPanel::Open() {
    if (!enabled_ || open_) return;
    // Set before the signal, so that a listener calling VisibleDesktop already gets the smaller
    // area.
    open_ = true;
    show();
    raise();
    emit stateChanged();
}

void InputPanel::Hide() {
    if (!open_) return;
    open_ = false;
    hide();
    emit stateChanged();
}

void InputPanel::FloatOver(QWidget* modal) {
    if (home_ || !modal->windowHandle()) return;
    home_ = parentWidget();
    const QPoint place = home_->mapToGlobal(panelRect_.topLeft());
    setParent(modal, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // As a window with the modal one for its parent, the panel is made transient for it, so that
    // its modality lets the panel's taps through. The panel stays a widget without a window of
    // its own otherwise: one made native would make the main window's widgets native too once
    // it docks again.
    move(place);
    setVisible(open_);
}

void InputPanel::Dock() {
    if (!home_) return;
    setParent(home_, Qt::Widget);
    home_ = nullptr;
    setGeometry(panelRect_);
    setVisible(open_);
    if (open_) raise();
}

QRect InputPanel::VisibleDesktop() const {
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A panel at top 200 and
    // 80 high leaves a height of 200 when open and 280 when closed.
    return open_ ? QRect(0, 0, panelRect_.width(), panelRect_.top())
                 : QRect(0, 0, panelRect_.width(), panelRect_.bottom() + 1);
}

int InputPanel::KeyAt(const QPoint& point) const {
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i].place.contains(point)) return static_cast<int>(i);
    // Margins beside the shorter rows belong to no key.
    return -1;
}

QPoint InputPanel::KeyCentre(const QString& face) const {
    for (const Key& key : keys_)
        if (key.face == face) return key.place.center();
    return {-1, -1};
}

void InputPanel::Type(const Key& key) {
    // Shift sends no event: it holds for the next key typed, and a second tap takes it back.
    if (key.qtKey == Qt::Key_Shift) {
        shifted_ = !shifted_;
        update();
        return;
    }
    QWidget* target = QApplication::focusWidget();
    if (!target) return;
    QString text = key.text;
    if (shifted_) text = text.toUpper();
    // Qt's codes for letters and digits equal their upper-case characters, so "a" is sent as code
    // 65 while its text stays "a".
    const int code = key.qtKey ? key.qtKey : (text.isEmpty() ? 0 : text.at(0).toUpper().unicode());
    if (key.qtKey == Qt::Key_Backspace) text.clear();
    // A carriage return is the text a real Return key delivers.
    if (key.qtKey == Qt::Key_Return) text = QStringLiteral("\r");
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    // sendEvent delivers at once and takes no ownership, so events on the stack will do; postEvent
    // would need them on the heap.
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    if (shifted_) {
        shifted_ = false;
        update();
    }
}

void InputPanel::mousePressEvent(QMouseEvent* event) {
    pressed_ = KeyAt(event->position().toPoint());
    update();
}

void InputPanel::mouseReleaseEvent(QMouseEvent* event) {
    const int key = KeyAt(event->position().toPoint());
    // Sliding off a key before letting go cancels it.
    if (key >= 0 && key == pressed_) Type(keys_[key]);
    pressed_ = -1;
    update();
}

void InputPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xc8, 0xc8, 0xc8));
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const Key& key = keys_[i];
        const bool down =
            static_cast<int>(i) == pressed_ || (key.qtKey == Qt::Key_Shift && shifted_);
        QRect face = key.place.adjusted(1, 1, -1, -1);
        p.setPen(QColor(0x70, 0x70, 0x70));
        p.setBrush(down ? QColor(0xbf, 0xdf, 0xff) : QColor(Qt::white));
        // drawRect's outline reaches one pixel past the given size, so the rectangle is shrunk to
        // stay inside the face.
        p.drawRect(face.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        // Shift changes the faces of character keys; those with a Qt key code, such as Enter, keep
        // theirs.
        p.drawText(face, Qt::AlignCenter,
                   shifted_ && key.qtKey == 0 ? key.face.toUpper() : key.face);
    }
}

}  // namespace vg
