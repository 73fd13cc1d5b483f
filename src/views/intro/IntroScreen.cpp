#include "views/intro/IntroScreen.h"

#include <QLabel>
#include <QTimerEvent>

#include "platform/ControlId.h"
#include "resources/Bitmaps.h"
#include "views/common/ShownBitmap.h"

namespace vg {

// White around the picture, as around the home page's: the home page that follows only adds
// its buttons, at any window size.
IntroScreen::IntroScreen(const ViewContext& context, QWidget* parent)
    : ViewWindow(context, parent, QStringLiteral("t_intro"), Qt::white) {
    auto* picture = new QLabel(this);
    SetControlId(picture, kPictureId);
    ShowBitmap(*picture, kBmpHomePicture);
    picture->adjustSize();
}

void IntroScreen::Show(int command) {
    if (command != 0)
        timer_.start(kTimerPeriodMs, Qt::PreciseTimer, this);
    else
        timer_.stop();
    ViewWindow::Show(command);
    if (command != 0) LayOut();
}

void IntroScreen::Refit() {
    ViewWindow::Show(1);
    LayOut();
}

void IntroScreen::LayOut() {
    picture_.MoveTo(*this, FixedForm::CentredOrigin(size()));
}

void IntroScreen::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timer_.timerId()) return QWidget::timerEvent(event);
    emit timeUp();
}

}  // namespace vg
