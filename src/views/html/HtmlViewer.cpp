#include "views/html/HtmlViewer.h"

#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>

#include "views/common/SharedFonts.h"

namespace vg {

namespace {
// Line height of the page's body text at zoom levels 1, 2 and 3.
int ZoomCellHeight(int level) {
    return level <= 1 ? 14 : level == 2 ? 16 : 18;
}

const QString kDefaultLinkColour = QStringLiteral("#086BE7");

// Rich-text layout knows lists as UL; pages write them as MENU.
QString MapMenuLists(QString source) {
    if (!source.contains(QLatin1String("MENU"), Qt::CaseInsensitive)) return source;
    static const QRegularExpression menu(QStringLiteral("<(/?)MENU\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return source.replace(menu, QStringLiteral("<\\1ul"));
}

QString LinkColour(const QString& source) {
    static const QRegularExpression body(
        QStringLiteral("<BODY\\b[^>]*\\bLINK\\s*=\\s*['\"]?(#[0-9A-Fa-f]{6})"),
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch match = body.match(source);
    return match.hasMatch() ? match.captured(1) : kDefaultLinkColour;
}
}  // namespace

HtmlViewer::HtmlViewer(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ApplyDefaultFont();
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        QString target = releasedHref_;
        if (target.isEmpty()) target = textCursor().charFormat().anchorHref();
        if (target.isEmpty()) target = url.toString();
        emit hotspot(target);
    });
}

void HtmlViewer::Clear() {
    // The document itself is replaced in one step at the end of the source, so the page is
    // laid out and painted once.
    source_.clear();
}

void HtmlViewer::AddText(const QString& source) {
    source_ += source;
}

void HtmlViewer::AddText(std::string_view utf8Source) {
    source_ += QString::fromUtf8(utf8Source.data(), static_cast<qsizetype>(utf8Source.size()));
}

void HtmlViewer::EndOfSource() {
    const QString linkStyle = QStringLiteral("a[href] { color: %1; }").arg(LinkColour(source_));
    if (document()->defaultStyleSheet() != linkStyle) document()->setDefaultStyleSheet(linkStyle);
    setHtml(MapMenuLists(source_));
    verticalScrollBar()->setValue(0);
}

void HtmlViewer::GoToAnchor(const QString& name) {
    scrollToAnchor(name);
}

void HtmlViewer::SetZoomLevel(int level) {
    zoomLevel_ = level < 1 ? 1 : level > 3 ? 3 : level;
    ApplyDefaultFont();
}

void HtmlViewer::ApplyDefaultFont() {
    // setHtml keeps the document's default font, so it is set only when the zoom changes.
    document()->setDefaultFont(MakeCellFont(ZoomCellHeight(zoomLevel_)));
}

QVariant HtmlViewer::loadResource(int /*type*/, const QUrl& /*name*/) {
    // Pages carry no inline images, and nothing is ever fetched.
    return {};
}

void HtmlViewer::mouseReleaseEvent(QMouseEvent* event) {
    releasedHref_ = anchorAt(event->position().toPoint());
    QTextBrowser::mouseReleaseEvent(event);
    releasedHref_.clear();
}

}  // namespace vg
