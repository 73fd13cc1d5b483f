#include "views/home/GroupsView.h"

#include <QLabel>
#include <QMouseEvent>

#include "pages/PageDirectory.h"
#include "platform/ControlId.h"
#include "resources/Bitmaps.h"
#include "resources/HomeButtons.h"
#include "views/common/FaceButton.h"

namespace vg {

GroupsView::GroupsView(const ViewContext& context, QWidget* parent)
    : ViewWindow(context, parent, QStringLiteral("t_groups"), Qt::white) {
    for (int index = 0; index < kHomeButtonCount; ++index) {
        const HomeButtonFaces faces = HomeButtonFacesOf(index);
        auto* button = new FaceButton(this, faces.normal, faces.pressed);
        SetControlId(button, kHomeFirstButtonId + index);
        button->setAccessibleName(index == kQuickReferenceIndex ? QStringLiteral("Quick Reference")
                                                                : QString(QChar('A' + index)));
        const HomeButtonPlace place = HomeButtonPlaceOf(index);
        button->setGeometry(place.x, place.y, place.width, place.height);
        connect(button, &QAbstractButton::clicked, this, [this, index] { OnButton(index); });
    }
    auto* picture = new QLabel(this);
    SetControlId(picture, kPictureId);
    picture->setPixmap(LoadBitmap(kBmpHomePicture));
    picture->adjustSize();
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->lower();
}

void GroupsView::OnButton(int index) {
    if (index == kQuickReferenceIndex) {
        emit pageRequested(PageDirectory::kQuickReference);
        return;
    }
    emit letterChosen(QString(QChar('A' + index)));
}

void GroupsView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (at.x() >= 13 && at.x() <= 174 && at.y() >= 10 && at.y() <= 108)
        emit pageRequested(PageDirectory::kCredits);
}

}  // namespace vg
