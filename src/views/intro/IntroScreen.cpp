#include "views/intro/IntroScreen.h"

#include <QLabel>
#include <QTimerEvent>

#include "resources/Bitmaps.h"
#include "platform/ControlId.h"
#include "reader/Navigator.h"
#include "reader/Program.h"

namespace vg {

IntroScreen::IntroScreen(Program& program, QWidget* parent) : QWidget(parent), program_(program) {
    setObjectName(QStringLiteral("t_intro"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    hide();
    auto* picture = new QLabel(this);
    SetControlId(picture, kPictureId);
    picture->setPixmap(LoadBitmap(kBmpHomePicture));
    picture->adjustSize();
    program_.startupStage = kStageIntro;
}

void IntroScreen::Show(int command) {
    if (command != 0) {
        setGeometry(program_.viewRect);
        timer_.start(kTimerPeriodMs, Qt::PreciseTimer, this);
        show();
    } else {
        timer_.stop();
        hide();
    }
}

void IntroScreen::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timer_.timerId()) return QWidget::timerEvent(event);
    if (program_.startupStage == kStageCreatingViews || !program_.navigator) return;
    Navigator& navigator = *program_.navigator;
    if (program_.startupStage == kStageIntro) {
        program_.startupStage = kStageCreatingViews;
        navigator.CreateViews();
    }
    navigator.CreateMenuBar();
    navigator.FollowLink("L000000");
}

}  // namespace vg
