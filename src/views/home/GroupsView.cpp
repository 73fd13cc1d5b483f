#include "views/home/GroupsView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "models/ButtonGrid.h"
#include "pages/PageDirectory.h"
#include "platform/ControlId.h"
#include "resources/Bitmaps.h"
#include "views/common/FaceButton.h"
#include "views/common/ShownBitmap.h"

namespace vg {

namespace {
constexpr int kFirstLetter = 0;

GridMove ArrowMove(int key) {
    switch (key) {
        case Qt::Key_Left:
            return GridMove::Left;
        case Qt::Key_Right:
            return GridMove::Right;
        case Qt::Key_Up:
            return GridMove::Up;
        default:
            return GridMove::Down;
    }
}

// The letter button a typed key stands for, or -1.
int LetterOf(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return -1;
    const QString text = key.text().toUpper();
    if (text.size() != 1 || text[0] < QLatin1Char('A') || text[0] > QLatin1Char('Z')) return -1;
    return text[0].unicode() - 'A';
}
}  // namespace

GroupsView::GroupsView(const ViewContext& context, QWidget* parent)
    : ViewWindow(context, parent, QStringLiteral("t_groups"), Qt::white) {
    for (int index = 0; index < kHomeButtonCount; ++index) {
        const HomeButtonFaces faces = HomeButtonFacesOf(index);
        auto* button = new FaceButton(this, faces.normal, faces.pressed);
        SetControlId(button, kHomeFirstButtonId + index);
        button->setAccessibleName(index == kQuickReferenceIndex ? QStringLiteral("Quick Reference")
                                                                : QString(QChar('A' + index)));
        button->setFocusPolicy(Qt::StrongFocus);
        button->installEventFilter(this);
        const HomeButtonPlace place = HomeButtonPlaceOf(index);
        button->setGeometry(place.x, place.y, place.width, place.height);
        connect(button, &QAbstractButton::clicked, this, [this, index] { OnButton(index); });
        buttons_[index] = button;
    }
    auto* picture = new QLabel(this);
    SetControlId(picture, kPictureId);
    ShowBitmap(*picture, kBmpHomePicture);
    picture->adjustSize();
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->lower();
}

void GroupsView::Show(int command) {
    ViewWindow::Show(command);
    if (command != 0) panel_.MoveTo(*this, FixedForm::CentredOrigin(size()));
    // A refit while the view stays up leaves the focus where the user moved it.
    if (command != 0 && !isAncestorOf(QApplication::focusWidget()))
        buttons_[kFirstLetter]->setFocus(Qt::OtherFocusReason);
}

void GroupsView::OnButton(int index) {
    if (index == kQuickReferenceIndex) {
        emit pageRequested(PageDirectory::kQuickReference);
        return;
    }
    // Letters count from A, so index 2 sends "C".
    emit letterChosen(QString(QChar('A' + index)));
}

bool GroupsView::OnKey(int index, const QKeyEvent& key) {
    if (const int letter = LetterOf(key); letter >= 0) {
        OnButton(letter);
        return true;
    }
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            buttons_[index]->click();
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down: {
            std::array<GridButton, kHomeButtonCount> places{};
            for (int i = 0; i < kHomeButtonCount; ++i) {
                const HomeButtonPlace place = HomeButtonPlaceOf(i);
                places[i] = {place.x, place.y, place.width, place.height};
            }
            buttons_[MoveOnGrid(places, index, ArrowMove(key.key()))]->setFocus(Qt::TabFocusReason);
            return true;
        }
        default:
            return false;
    }
}

bool GroupsView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        for (int index = 0; index < kHomeButtonCount; ++index)
            if (watched == buttons_[index]) return OnKey(index, *static_cast<QKeyEvent*>(event));
    }
    return ViewWindow::eventFilter(watched, event);
}

void GroupsView::mousePressEvent(QMouseEvent* event) {
    // The banner is part of the picture, wherever the panel stands.
    const QPoint at = event->position().toPoint() - panel_.Origin();
    if (at.x() >= 13 && at.x() <= 174 && at.y() >= 10 && at.y() <= 108)
        emit pageRequested(PageDirectory::kCredits);
}

}  // namespace vg
