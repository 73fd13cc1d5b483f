#include "views/pep/PepDecisionView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "platform/ControlId.h"
#include "platform/QtText.h"
#include "text/TextHeight.h"
#include "text/Utf8.h"
#include "views/common/FixedForm.h"
#include "views/common/QtFontMetrics.h"
#include "views/common/TitleStrip.h"
#include "views/html/HtmlViewer.h"

namespace vg {

namespace {
constexpr int kTitleStripHeight = 18;
// The button's strip along the bottom, and the line above it.
constexpr int kButtonStrip = 22;
}  // namespace

PepDecisionView::PepDecisionView(ViewContext& context, QWidget* parent)
    : ViewWindow(context, parent, QStringLiteral("t_dt"), Qt::white), model_(context.database) {
    title_ = new TitleStrip(this);
    SetControlId(title_, kTitleId);
    title_->setFont(context.fonts.TitleFont());
    newEvaluation_ = new QPushButton(QStringLiteral("New evaluation"), this);
    SetControlId(newEvaluation_, kNewEvaluationId);
    newEvaluation_->setFont(context.fonts.SmallFont());
    newEvaluation_->resize(100, 19);
    viewer_ = new HtmlViewer(this);
    SetControlId(viewer_, kViewerId);
    title_->raise();
    connect(newEvaluation_, &QPushButton::clicked, this, [this] {
        model_.NewEvaluation();
        PutPage();
    });
    connect(viewer_, &HtmlViewer::hotspot, this, &PepDecisionView::Tap);
}

std::optional<std::string> PepDecisionView::LoadPlace(const PlaceRequest& place) {
    // Back to the tool, through the history or a link, finds the answers as they were left;
    // "New evaluation" starts over.
    if (model_.FirstTable() == place.Table()) return std::string();
    model_.Load(place.Table());
    title_->SetText(FromUtf8(model_.Title()));
    PutPage();
    return std::string();
}

void PepDecisionView::TakeFocus() {
    viewer_->setFocus();
}

void PepDecisionView::Show(int command) {
    if (command == 0) {
        hide();
        return;
    }
    setGeometry(context_.viewRect);
    const QRect client = rect();
    titleHeight_ = MeasureTextHeight(Utf8Decode(ToUtf8(title_->Text())), client.width(),
                                     QtFontMetrics(context_.fonts.SmallFont())) +
                   1;
    title_->setGeometry(-1, -1, client.width() + 2, kTitleStripHeight);
    title_->show();
    viewer_->setGeometry(0, 17, client.width(), client.height() - kButtonStrip - 17);
    viewer_->show();
    // The button keeps its place across the handheld's width, centred in a wider view.
    newEvaluation_->move(FixedForm::CentredOrigin(client.size()).x() + 70, client.height() - 20);
    show();
}

void PepDecisionView::ApplyZoom() {
    viewer_->SetZoomLevel(context_.settings.fontSize + 2);
}

void PepDecisionView::Tap(const QString& target) {
    const std::optional<int> code = PepDecision::CodeOf(ToUtf8(target));
    // A target without a code is left to the owner as a link, and the page stays as it is.
    if (!code) {
        emit linkFollowed(ToUtf8(target));
        return;
    }
    model_.Compose(*code);
    // The page is put in and moved to the current question before it is painted once.
    viewer_->setUpdatesEnabled(false);
    PutPage();
    viewer_->GoToAnchor(QString::fromLatin1(PepDecision::kJumpAnchor));
    viewer_->setUpdatesEnabled(true);
    viewer_->viewport()->update();
}

void PepDecisionView::PutPage() {
    viewer_->Clear();
    viewer_->AddText(model_.Page());
    viewer_->EndOfSource();
}

void PepDecisionView::paintEvent(QPaintEvent* event) {
    ViewWindow::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    const int y = height() - kButtonStrip;
    painter.drawLine(0, y, width(), y);
}

void PepDecisionView::mousePressEvent(QMouseEvent* event) {
    if (event->position().y() >= kTitleStripHeight) return;
    title_->resize(title_->width(), titleHeight_);
    titleExpanded_ = true;
    title_->raise();
    title_->repaint();
}

void PepDecisionView::mouseReleaseEvent(QMouseEvent*) {
    // A release whose press was below the strip changes nothing.
    if (!titleExpanded_) return;
    titleExpanded_ = false;
    title_->resize(title_->width(), kTitleStripHeight);
}

}  // namespace vg
