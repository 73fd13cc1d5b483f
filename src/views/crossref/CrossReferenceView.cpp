#include "views/crossref/CrossReferenceView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

#include "platform/ControlId.h"
#include "platform/WaitCursor.h"
#include "views/common/FixedForm.h"
#include "views/common/PopupView.h"
#include "views/common/TitleStrip.h"

namespace vg {

namespace {

using grid::kLineHeight;
using grid::kStripTop;

// The buttons' strip under the grid.
constexpr int kButtonTop = 22;
constexpr int kKeyLeft = 28;
constexpr int kRestoreLeft = 55;
constexpr int kCompareLeft = 136;
constexpr int kBarWidth = grid::kScrollBarSize;

// Turns a Qt scroll bar action into the code the scroll rules take. Qt's jumps to either end have
// no code of their own and fall under Other.
ScrollCode CodeOf(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            return ScrollCode::LineBack;
        case QAbstractSlider::SliderSingleStepAdd:
            return ScrollCode::LineForward;
        case QAbstractSlider::SliderPageStepSub:
            return ScrollCode::PageBack;
        case QAbstractSlider::SliderPageStepAdd:
            return ScrollCode::PageForward;
        case QAbstractSlider::SliderMove:
            return ScrollCode::Thumb;
        default:
            return ScrollCode::Other;
    }
}

QPushButton* MakeButton(QWidget* parent, const QString& text, int id, int width,
                        const QFont& font) {
    auto* button = new QPushButton(text, parent);
    SetControlId(button, id);
    button->setFont(font);
    button->resize(width, 19);
    // A click leaves the keys with the grid.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

}  // namespace

CrossReferenceView::CrossReferenceView(ViewContext& context, QWidget* parent)
    : ViewWindow(context, parent, QStringLiteral("t_crossreference"), Qt::white),
      normalMetrics_(context.fonts.NormalFont()),
      table_(context.database, normalMetrics_),
      geometry_(table_),
      drawing_(context.fonts, table_, geometry_),
      titleBar_(new TitleStrip(this)),
      title_(*titleBar_),
      tip_(this, context.fonts.NormalFont(), normalMetrics_, table_, geometry_) {
    SetControlId(titleBar_, kTitleBarId);
    titleBar_->setFont(context.fonts.TitleFont());

    horizontalBar_ = new QScrollBar(Qt::Horizontal, this);
    SetControlId(horizontalBar_, kHorizontalBarId);
    verticalBar_ = new QScrollBar(Qt::Vertical, this);
    SetControlId(verticalBar_, kVerticalBarId);
    horizontalBar_->setFocusPolicy(Qt::NoFocus);
    verticalBar_->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    connect(horizontalBar_, &QScrollBar::actionTriggered, this, [this](int action) {
        ScrollHorizontally(CodeOf(action), horizontalBar_->sliderPosition());
    });
    connect(verticalBar_, &QScrollBar::actionTriggered, this, [this](int action) {
        ScrollVertically(CodeOf(action), verticalBar_->sliderPosition());
    });

    const QFont& small = context.fonts.SmallFont();
    key_ = MakeButton(this, QStringLiteral("Key"), kKeyId, 25, small);
    compare_ = MakeButton(this, QStringLiteral("Compare"), kCompareId, 79, small);
    restore_ = MakeButton(this, QStringLiteral("Restore"), kRestoreId, 79, small);
    connect(key_, &QPushButton::clicked, this, &CrossReferenceView::ShowKey);
    connect(compare_, &QPushButton::clicked, this, &CrossReferenceView::Compare);
    connect(restore_, &QPushButton::clicked, this, &CrossReferenceView::Restore);

    geometry_.SetView(context.viewRect.width(), grid::kInitialLines);
}

CrossReferenceView::~CrossReferenceView() = default;

void CrossReferenceView::LoadTable(const CrossReferenceRequest& request) {
    tip_.Hide();
    if (table_.LoadTable(request) == CrossReferenceTable::Load::Loaded) geometry_.Reset();
    title_.SetTitle(table_.GridTitle(), width() > 0 ? width() : context_.viewRect.width());
    DrawFromTheTop();
}

void CrossReferenceView::DrawFromTheTop() {
    geometry_.Recount();
    geometry_.ScrollTo(0, 0);
    geometry_.MeasureShown();
    drawing_.DrawAll();
    PlaceScrollBars();
    UpdateGrid();
}

void CrossReferenceView::ApplyFontSize() {
    drawing_.DrawAll();
    UpdateGrid();
}

// ---- Layout ----

void CrossReferenceView::Show(int command) {
    if (command == 0) {
        tip_.Hide();
        hide();
        return;
    }
    setGeometry(context_.viewRect);
    const int w = width();
    const int h = height();
    title_.SetTitle(table_.GridTitle(), w);
    title_.Place(rect());

    // A taller grid on a grid scrolled to its end shows the lines gained above it.
    geometry_.SetView(w, std::max(GridTableLines(h), 2));
    geometry_.MeasureShown();
    drawing_.Resize(devicePixelRatioF());
    drawing_.DrawAll();

    // The buttons keep their places across the handheld's width, centred in a wider view.
    const int buttonsLeft = FixedForm::CentredOrigin(size()).x();
    const int buttonTop = h - kButtonTop;
    key_->move(buttonsLeft + kKeyLeft, buttonTop);
    restore_->move(buttonsLeft + kRestoreLeft, buttonTop);
    compare_->move(buttonsLeft + kCompareLeft, buttonTop);
    key_->show();
    restore_->show();
    compare_->show();
    PlaceScrollBars();
    // Qt repaints what a move, resize or show uncovers; what is left is the grid.
    UpdateGrid();
    show();
    setFocus();
}

void CrossReferenceView::PlaceScrollBars() {
    const int w = width() > 0 ? width() : geometry_.ViewWidth();
    const int lines = geometry_.Lines();
    const int contentWidth = geometry_.ContentWidth();
    const int contentHeight = geometry_.ContentHeight();
    const int barWidth = w - (kBarWidth - 1);
    horizontalBar_->setGeometry(0, kLineHeight * lines + kStripTop, barWidth, kBarWidth);
    horizontalBar_->setPageStep(barWidth);
    horizontalBar_->setRange(0, geometry_.MaxHorizontal());
    horizontalBar_->setValue(geometry_.Hs());
    horizontalBar_->setVisible(contentWidth >= barWidth);

    const int barHeight = kLineHeight * lines + 1;
    verticalBar_->setGeometry(w - kBarWidth, kStripTop + 2, kBarWidth, barHeight);
    verticalBar_->setPageStep(barHeight);
    verticalBar_->setRange(0, geometry_.MaxVertical());
    verticalBar_->setValue(geometry_.Vs());
    verticalBar_->setVisible(contentHeight >= barHeight);
}

void CrossReferenceView::UpdateGrid() {
    // The bars lie over the grid's edges; they repaint themselves when they change.
    update(QRegion(drawing_.Area()).subtracted(childrenRegion()));
}

void CrossReferenceView::paintEvent(QPaintEvent*) {
    // A window moved to a screen of another scale.
    if (drawing_.Resize(devicePixelRatioF())) drawing_.DrawAll();
    QPainter p(this);
    drawing_.Paint(p);
}

// ---- Scrolling ----

void CrossReferenceView::ScrollHorizontally(ScrollCode code, int thumb) {
    ScrollTo(ScrollHorizontal(code, geometry_.Hs(), thumb, geometry_.MaxHorizontal()),
             geometry_.Vs());
    horizontalBar_->setSliderPosition(geometry_.Hs());
}

void CrossReferenceView::ScrollVertically(ScrollCode code, int thumb) {
    ScrollTo(geometry_.Hs(), ScrollVertical(code, geometry_.Vs(), thumb, geometry_.MaxVertical()));
    verticalBar_->setSliderPosition(geometry_.Vs());
}

void CrossReferenceView::ScrollTo(int hs, int vs) {
    hs = std::clamp(hs, 0, geometry_.MaxHorizontal());
    vs = std::clamp(vs, 0, geometry_.MaxVertical());
    if (hs == geometry_.Hs() && vs == geometry_.Vs()) return;
    // The tip names a cell; once the grid moves it would stand beside another one.
    tip_.Hide();
    geometry_.ScrollTo(hs, vs);
    // Columns coming into view for the first time take their widths from their cells, and
    // move every column right of them: then nothing drawn before stands where it was.
    if (geometry_.MeasureShown())
        drawing_.DrawAll();
    else
        drawing_.Scroll();
    PlaceScrollBars();
    UpdateGrid();
}

void CrossReferenceView::ScrollLines(int lines) {
    ScrollTo(geometry_.Hs(), geometry_.Vs() + lines * kLineHeight);
}

bool CrossReferenceView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return ViewWindow::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const GridHit hit = geometry_.HitTest(help->pos().x(), help->pos().y());
    const HeaderEntry* header = hit.row >= 0 && hit.column == -1 ? &table_.RowHeader(hit.row)
                                : hit.row == -1 && hit.column >= 0
                                    ? &table_.ColumnHeader(hit.column)
                                    : nullptr;
    if (header && header->truncated)
        QToolTip::showText(help->globalPos(), ToQString(header->label), this);
    else
        QToolTip::hideText();
    return true;
}

void CrossReferenceView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // A horizontal wheel, or the wheel with Shift, moves across.
    const bool across = delta.x() != 0 || (event->modifiers() & Qt::ShiftModifier);
    int& turn = across ? wheelTurn_.rx() : wheelTurn_.ry();
    turn += delta.x() != 0 ? delta.x() : delta.y();
    const int steps = turn / QWheelEvent::DefaultDeltasPerStep;
    turn -= steps * QWheelEvent::DefaultDeltasPerStep;
    // Turning the wheel away from the user moves back, towards the top or the left.
    if (across)
        ScrollTo(geometry_.Hs() - steps * grid::kHorizontalLine, geometry_.Vs());
    else
        ScrollLines(-steps * QApplication::wheelScrollLines());
    event->accept();
}

void CrossReferenceView::keyPressEvent(QKeyEvent* event) {
    const int screen = geometry_.Lines() - 1;  // the grid rows a screen shows
    switch (event->key()) {
        case Qt::Key_Up:
            return ScrollVertically(ScrollCode::LineBack);
        case Qt::Key_Down:
            return ScrollVertically(ScrollCode::LineForward);
        case Qt::Key_Left:
            return ScrollHorizontally(ScrollCode::LineBack);
        case Qt::Key_Right:
            return ScrollHorizontally(ScrollCode::LineForward);
        case Qt::Key_PageUp:
            return ScrollLines(-screen);
        case Qt::Key_PageDown:
            return ScrollLines(screen);
        case Qt::Key_Home:
            return ScrollTo(geometry_.Hs(), 0);
        case Qt::Key_End:
            return ScrollTo(geometry_.Hs(), geometry_.MaxVertical());
        case Qt::Key_Escape:
            if (tip_.IsVisible()) return tip_.Hide();
            break;
    }
    ViewWindow::keyPressEvent(event);
}

// ---- Taps ----

void CrossReferenceView::Tap(QPoint at) {
    const GridHit hit = geometry_.HitTest(at.x(), at.y());
    if (hit.marker) return tip_.Show(hit);
    if (hit.row >= 0 && hit.column >= 0) {
        CellEntry& cell = table_.Cell(hit.row, hit.column);
        if (hit.link) return tip_.ShowFootnote(cell.links, cell.hitLink);
        return tip_.Show(hit);
    }
    if (hit.row >= 0 && hit.column == -1) {
        HeaderEntry& header = table_.RowHeader(hit.row);
        if (hit.link) return tip_.ShowFootnote(header.links, header.hitLink);
        table_.Toggle({GridHeader::Axis::Row, hit.row});
    } else if (hit.row == -1 && hit.column >= 0) {
        HeaderEntry& header = table_.ColumnHeader(hit.column);
        if (hit.link) return tip_.ShowFootnote(header.links, header.hitLink);
        table_.Toggle({GridHeader::Axis::Column, hit.column});
    } else if (hit.row == -1 && hit.column == -1) {
        for (const GridHeader& header : table_.SelectAllToggles()) table_.Toggle(header);
    }
    // A highlighted header shows inverted, and so does every cell in its line.
    drawing_.DrawAll();
    UpdateGrid();
}

void CrossReferenceView::Compare() {
    if (!table_.Compare()) return;
    tip_.Hide();
    WaitCursor wait;
    wait.Show();
    DrawFromTheTop();
}

void CrossReferenceView::Restore() {
    tip_.Hide();
    WaitCursor wait;
    wait.Show();
    table_.Restore();
    DrawFromTheTop();
}

void CrossReferenceView::mousePressEvent(QMouseEvent* event) {
    if (title_.Press(event->position().toPoint())) return;
    if (event->button() == Qt::MiddleButton) {
        panStart_ = event->position().toPoint();
        panHs_ = geometry_.Hs();
        panVs_ = geometry_.Vs();
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (event->button() == Qt::LeftButton &&
        !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
        Tap(event->position().toPoint());
}

void CrossReferenceView::mouseMoveEvent(QMouseEvent* event) {
    if (!panStart_) return;
    // The grid follows the pointer: dragging down shows the rows above.
    const QPoint drag = event->position().toPoint() - *panStart_;
    ScrollTo(panHs_ - drag.x(), panVs_ - drag.y());
}

void CrossReferenceView::mouseReleaseEvent(QMouseEvent* event) {
    // A middle press on the title starts no drag, so its release goes on to close the title.
    if (event->button() == Qt::MiddleButton && panStart_) {
        panStart_.reset();
        unsetCursor();
        return;
    }
    title_.Release();
}

}  // namespace vg
