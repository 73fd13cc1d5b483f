#include "views/html/HtmlView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "platform/ControlId.h"
#include "platform/QtText.h"
#include "text/TextHeight.h"
#include "text/Utf8.h"
#include "views/common/QtFontMetrics.h"
#include "views/common/TitleStrip.h"
#include "views/html/HtmlViewer.h"

namespace vg {

namespace {
constexpr int kTitleCharacters = 255;
}  // namespace

HtmlView::HtmlView(const ViewContext& context, QWidget* parent, const QFont* titleFont)
    : ViewWindow(context, parent, QStringLiteral("t_html"), Qt::black) {
    titleBar_ = new TitleStrip(this);
    SetControlId(titleBar_, kTitleBarId);
    if (titleFont) titleBar_->setFont(*titleFont);

    viewer_ = new HtmlViewer(this);
    SetControlId(viewer_, kViewerId);
    titleBar_->raise();
    connect(viewer_, &HtmlViewer::hotspot, this, &HtmlView::OnHotspot);
    viewer_->installEventFilter(this);
}

HtmlView::~HtmlView() = default;

void HtmlView::Show(int command) {
    if (command == 0) {
        hide();
        return;
    }
    setGeometry(context_.viewRect);
    const QRect client = rect();
    if (!hideTitle_) {
        titleWidth_ = client.width();
        titleHeight_ = MeasureTitle(client.width());
        titleBar_->setGeometry(client.left() - 1, client.top() - 1, client.width() + 2,
                               kTitleStripHeight);
        titleBar_->show();
        viewer_->setGeometry(client.left(), client.top() + 17, client.width(),
                             client.height() - 17);
    } else {
        titleBar_->hide();
        viewer_->setGeometry(client);
    }
    show();
    // The page takes the keys: the arrows and Page Up / Page Down scroll it, Tab walks its
    // links and Enter follows one.
    viewer_->setFocus();
}

void HtmlView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (pendingLayout_) {
        // Layout comes before the anchor jump, since the anchor's position is known only once the
        // document has been set.
        pendingLayout_ = false;
        viewer_->EndOfSource();
    }
    if (pendingAnchor_) {
        viewer_->GoToAnchor(*pendingAnchor_);
        pendingAnchor_.reset();
    }
}

void HtmlView::SetPage(std::string_view title, const std::string& html) {
    title_.clear();
    if (!title.empty() && !hideTitle_) {
        title_ = Utf8Decode(title, kTitleCharacters);
        titleBar_->SetText(ToQString(title_));
    }
    pendingAnchor_.reset();
    viewer_->Clear();
    viewer_->AddText(ToQString(Utf8Decode(html)));
    pendingLayout_ = !isVisible();
    if (!pendingLayout_) viewer_->EndOfSource();
    titleHeight_ = MeasureTitle(context_.viewRect.width());
}

int HtmlView::MeasureTitle(int width) const {
    return title_.empty() ? 0 : MeasureTextHeight(title_, width, QtFontMetrics(titleBar_->font()));
}

void HtmlView::SetCopyText(std::string_view text) {
    copyText_ = FromUtf8(text);
}

bool HtmlView::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+C with nothing selected copies the page's own plain text, where it has one.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (watched == viewer_ && key && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) &&
        !copyText_.isEmpty() && !viewer_->textCursor().hasSelection()) {
        event->accept();
        if (event->type() == QEvent::KeyPress) QGuiApplication::clipboard()->setText(copyText_);
        return true;
    }
    return ViewWindow::eventFilter(watched, event);
}

void HtmlView::GoToAnchor(std::string_view anchor) {
    const QString name = FromUtf8(anchor);
    if (!isVisible()) {
        pendingAnchor_ = name;
        return;
    }
    // Painting is held back during the jump, so the page is not drawn at an in-between position;
    // the viewport is then repainted once.
    viewer_->setUpdatesEnabled(false);
    viewer_->GoToAnchor(name);
    viewer_->setUpdatesEnabled(true);
    viewer_->viewport()->update();
}

void HtmlView::SetTitleAlignment(int alignment) {
    // 0 is left and 2 is right; any other value centres the title.
    const Qt::Alignment horizontal = alignment == 0   ? Qt::AlignLeft
                                     : alignment == 2 ? Qt::AlignRight
                                                      : Qt::AlignHCenter;
    titleBar_->SetAlignment(horizontal);
}

void HtmlView::ApplyZoom() {
    // The viewer takes levels 1 to 3 and clamps the rest: a font size of -1 gives 1, 0 gives 2,
    // and 4 gives 3.
    viewer_->SetZoomLevel(context_.settings.fontSize + 2);
}

void HtmlView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (at.y() < kTitleStripHeight && at.x() <= titleWidth_) {
        // The added pixel makes up for the row above the view's top edge: a title 40 high gives a
        // strip of 41, ending at y = 39. Raising it keeps the opened part above the viewer.
        titleBar_->resize(titleBar_->width(), titleHeight_ + 1);
        titleExpanded_ = true;
        titleBar_->raise();
        titleBar_->repaint();
        return;
    }
    QWidget::mousePressEvent(event);
}

void HtmlView::mouseReleaseEvent(QMouseEvent*) {
    if (!titleExpanded_) return;
    titleExpanded_ = false;
    titleBar_->resize(titleBar_->width(), kTitleStripHeight);
}

void HtmlView::OnHotspot(const QString& target) {
    emit linkFollowed(ToUtf8(target));
}

}  // namespace vg
