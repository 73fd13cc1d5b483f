#include "views/html/HtmlView.h"

#include <QMouseEvent>
#include <QScrollBar>

#include "platform/ControlId.h"
#include "views/html/HtmlViewer.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "views/common/QtFontMetrics.h"
#include "text/TextHeight.h"
#include "views/common/TitleStrip.h"
#include "text/Utf8.h"

namespace vg {

namespace {
constexpr int kTitleCharacters = 255;

QString FromUtf16(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

HtmlView::HtmlView(Program& program, QWidget* parent, const QFont* titleFont)
    : QWidget(parent), program_(program) {
    setObjectName(QStringLiteral("t_html"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    hide();

    titleBar_ = new TitleStrip(this);
    SetControlId(titleBar_, kTitleBarId);
    if (titleFont) titleBar_->setFont(*titleFont);

    viewer_ = new HtmlViewer(this);
    SetControlId(viewer_, kViewerId);
    titleBar_->raise();
    connect(viewer_, &HtmlViewer::hotspot, this, &HtmlView::OnHotspot);
}

HtmlView::~HtmlView() = default;

void HtmlView::Show(int command) {
    if (command == 0) {
        hide();
        return;
    }
    setGeometry(program_.viewRect);
    const QRect client = rect();
    if (!hideTitle_) {
        titleWidth_ = client.width();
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
}

void HtmlView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (pendingAnchor_) {
        viewer_->GoToAnchor(*pendingAnchor_);
        pendingAnchor_.reset();
    }
}

void HtmlView::SetPage(std::string_view title, const std::string& html) {
    int height = 0;
    if (!title.empty() && !hideTitle_) {
        const std::u16string wide = Utf8Decode(title, kTitleCharacters);
        height =
            MeasureTextHeight(wide, program_.viewRect.width(), QtFontMetrics(titleBar_->font()));
        titleBar_->SetText(FromUtf16(wide));
    }
    pendingAnchor_.reset();
    viewer_->Clear();
    viewer_->AddText(FromUtf16(Utf8Decode(html)));
    viewer_->EndOfSource();
    titleHeight_ = height;
}

void HtmlView::GoToAnchor(std::string_view anchor) {
    const QString name = QString::fromUtf8(anchor.data(), static_cast<qsizetype>(anchor.size()));
    if (!isVisible()) {
        pendingAnchor_ = name;
        return;
    }
    viewer_->setUpdatesEnabled(false);
    viewer_->GoToAnchor(name);
    viewer_->setUpdatesEnabled(true);
    viewer_->viewport()->update();
}

void HtmlView::SetTitleAlignment(int alignment) {
    const Qt::Alignment horizontal = alignment == 0   ? Qt::AlignLeft
                                     : alignment == 2 ? Qt::AlignRight
                                                      : Qt::AlignHCenter;
    titleBar_->SetAlignment(horizontal);
}

void HtmlView::ApplyZoom() {
    viewer_->SetZoomLevel(program_.settings.fontSize + 2);
}

void HtmlView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (at.y() < kTitleStripHeight && at.x() <= titleWidth_) {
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
    if (program_.navigator) program_.navigator->FollowLink(target.toStdString());
}

}  // namespace vg
