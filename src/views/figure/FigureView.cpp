#include "views/figure/FigureView.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>
#include <climits>

#include "database/FigureLayout.h"
#include "database/TableCursor.h"
#include "platform/ControlId.h"
#include "platform/QtText.h"
#include "text/Utf8.h"
#include "views/common/QtFontMetrics.h"
#include "views/common/TitleStrip.h"
#include "views/figure/PictureDecoder.h"

namespace vg {

namespace {
constexpr int kNotch = 120;  // wheel angle of one notch, in eighths of a degree
}  // namespace

FigureView::FigureView(ViewContext& context, QWidget* parent)
    : ViewWindow(context, parent, QStringLiteral("t_figure"), Qt::white),
      database_(context.database),
      images_(context.paths.contentDirectory),
      titleStrip_(new TitleStrip(this)),
      titleBar_(*titleStrip_) {
    // The bars lie over the picture, and the opened title over both.
    picture_ = new QLabel(this);
    SetControlId(picture_, kPictureId);
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    horizontalBar_ = new QScrollBar(Qt::Horizontal, this);
    SetControlId(horizontalBar_, kHorizontalBarId);
    verticalBar_ = new QScrollBar(Qt::Vertical, this);
    SetControlId(verticalBar_, kVerticalBarId);
    for (QScrollBar* bar : {horizontalBar_, verticalBar_}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setSingleStep(FigureGeometry::kLineStep);
        bar->installEventFilter(this);
        bar->hide();
    }
    connect(horizontalBar_, &QScrollBar::actionTriggered, this,
            [this](int action) { OnBarAction(FigureGeometry::Axis::X, action); });
    connect(verticalBar_, &QScrollBar::actionTriggered, this,
            [this](int action) { OnBarAction(FigureGeometry::Axis::Y, action); });
    cornerBox_ = new QFrame(this);
    SetControlId(cornerBox_, kCornerBoxId);
    cornerBox_->setFrameShape(QFrame::Box);
    // Opaque in the bars' colour, so that the picture dragged beneath never shows through.
    cornerBox_->setAutoFillBackground(true);
    cornerBox_->setBackgroundRole(QPalette::Button);
    cornerBox_->hide();
    SetControlId(titleStrip_, kTitleId);
    titleStrip_->setFont(context.fonts.TitleFont());
    titleStrip_->raise();
}

FigureView::~FigureView() = default;

std::optional<std::string> FigureView::LoadPlace(const PlaceRequest& place) {
    LoadFigure(place.Table(), place.FirstRecord());
    return title_;
}

void FigureView::LoadFigure(int table, int record) {
    if (!cursor_ || cursor_->TableNumber() != table)
        cursor_ = std::make_unique<TableCursor>(database_, table);
    // A link to a record the table has no row for shows the page under its own title.
    const bool found = cursor_->SeekRow(record, kFigureRecord) >= 0;
    std::string title;
    std::int64_t figureRecord = 0;
    if (found) {
        cursor_->ReadCurrent(title, kFigureTitle);
        cursor_->ReadCurrent(figureRecord, kFigureRecord);
    } else {
        title = database_.PageTitle(table);
    }
    // Decoded as all content text is, so that the history keeps well-formed text.
    title_ = ToUtf8(ToQString(Utf8Decode(title)));
    titleBar_.SetTitle(title_, context_.viewRect.width());

    QImage picture;
    // Stored numbers start at 1 and picture numbers at 0, so 5 asks for picture 4, and 0 or less
    // shows no picture. The upper limit keeps the 64-bit value within int before the cast.
    if (found && figureRecord > 0 && figureRecord - 1 <= INT_MAX) {
        if (std::optional<std::string> file =
                images_.PictureFile(static_cast<int>(figureRecord - 1)))
            picture = DecodePicture(*file);
    }
    // A missing record, a missing file and a failed decode all end here as an empty label with the
    // size 0 x 0.
    picture_->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
    pictureSize_ = picture.isNull() ? QSize(0, 0) : picture.size();
}

void FigureView::Show(int command) {
    if (command == 0) {
        hide();
        return;
    }
    setGeometry(context_.viewRect);
    geometry_.Lay(width(), height(), pictureSize_.width(), pictureSize_.height());
    PlaceAndShow();
}

void FigureView::Refit() {
    setGeometry(context_.viewRect);
    geometry_.Refit(width(), height());
    PlaceAndShow();
}

void FigureView::PlaceAndShow() {
    const int width = rect().width();
    const int height = rect().height();
    // The title wraps otherwise in a view of another width.
    titleBar_.SetTitle(title_, width);
    titleBar_.Place(rect());
    picture_->setGeometry(-geometry_.X(), FigureGeometry::kPictureTop - geometry_.Y(),
                          pictureSize_.width(), pictureSize_.height());
    constexpr int kBar = FigureGeometry::kBarThickness;
    // The horizontal bar hangs a pixel below the view, so its lower border does not show.
    PlaceBar(horizontalBar_, geometry_.HorizontalBar(),
             QRect(0, height - kBar + 1, geometry_.VisibleWidth(), kBar), pictureSize_.width(),
             geometry_.VisibleWidth(), geometry_.X());
    PlaceBar(verticalBar_, geometry_.VerticalBar(),
             QRect(width - kBar, FigureGeometry::kPictureTop, kBar, geometry_.VisibleHeight()),
             pictureSize_.height(), geometry_.VisibleHeight(), geometry_.Y());
    cornerBox_->setGeometry(width - kBar, height - kBar, kBar, kBar);
    cornerBox_->setVisible(geometry_.CornerBox());
    show();
}

void FigureView::PlaceBar(QScrollBar* bar, bool shown, const QRect& where, int pictureSide,
                          int page, int offset) {
    if (!shown) {
        bar->hide();
        return;
    }
    bar->setGeometry(where);
    // The thumb spans `page` of the picture's `pictureSide` pixels.
    bar->setRange(0, pictureSide - page);
    bar->setPageStep(page);
    bar->setValue(offset);
    bar->show();
}

void FigureView::OnBarAction(FigureGeometry::Axis axis, int action) {
    using Request = FigureGeometry::BarRequest;
    QScrollBar* bar = axis == FigureGeometry::Axis::X ? horizontalBar_ : verticalBar_;
    Request request = Request::Other;
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            request = Request::LineBack;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            request = Request::LineForward;
            break;
        case QAbstractSlider::SliderPageStepSub:
            request = Request::PageBack;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            request = Request::PageForward;
            break;
        case QAbstractSlider::SliderMove:
            request = Request::Thumb;
            break;
        default:
            break;
    }
    geometry_.Scroll(axis, request, bar->sliderPosition());
    // The bar has already moved its thumb its own way; it takes the offset chosen here.
    PlaceAtOffsets();
}

// Offsets (30, 40) put the picture at x = -30 and 40 pixels above its unscrolled place. Setting a
// bar can report a SliderMove back to OnBarAction; Qt ignores a position the bar already has,
// which keeps the exchange from repeating.
void FigureView::PlaceAtOffsets() {
    picture_->move(-geometry_.X(), FigureGeometry::kPictureTop - geometry_.Y());
    horizontalBar_->setSliderPosition(geometry_.X());
    verticalBar_->setSliderPosition(geometry_.Y());
}

// Tells whether the title needs more than its one-line height: with a line height of 14, a title
// height of 16 stays closed and 17 opens.
bool FigureView::TitleOpens() const {
    return titleBar_.TitleHeight() > QtFontMetrics(titleStrip_->font()).LineHeight() + 2;
}

void FigureView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A press on the strip returns before dragFrom_ is set, so it cannot begin a drag.
    if (at.y() < PressableTitle::kStripHeight) {
        if (TitleOpens()) titleBar_.Press(at);
        return;
    }
    dragFrom_ = at;
}

void FigureView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (!dragFrom_ || at.y() < PressableTitle::kStripHeight) return;
    const QPoint moved = at - *dragFrom_;
    // Each move counts from the last one, not from the press. Moves over the strip are skipped
    // without updating dragFrom_, so coming back below it applies the whole distance at once.
    dragFrom_ = at;
    if (geometry_.Drag(moved.x(), moved.y())) PlaceAtOffsets();
}

void FigureView::mouseReleaseEvent(QMouseEvent*) {
    titleBar_.Release();
    dragFrom_.reset();
}

void FigureView::wheelEvent(QWheelEvent* event) {
    // A wheel may send less than a notch at a time, so the remainder is kept: three turns of 50
    // make 150, which is one notch with 30 left over. Division truncates toward zero, so -150
    // gives -1 and leaves -30.
    wheelRest_ += event->angleDelta();
    const QPoint notches(wheelRest_.x() / kNotch, wheelRest_.y() / kNotch);
    wheelRest_ -= notches * kNotch;
    // Turning the wheel away from the user shows what lies above and to the left.
    if (geometry_.Wheel(-notches.x(), -notches.y())) PlaceAtOffsets();
    event->accept();
}

bool FigureView::eventFilter(QObject* watched, QEvent* event) {
    // The wheel over a bar scrolls as it does over the picture, not by the bar's own step.
    if (event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return ViewWindow::eventFilter(watched, event);
}

}  // namespace vg
