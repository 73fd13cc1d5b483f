#include "views/html/HtmlViewer.h"

#include <QImage>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>

#include "pages/PageSanitiser.h"
#include "platform/QtText.h"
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
    setExtraSelections({});
    setHtml(MapMenuLists(FromUtf8(PageSanitiser::Sanitise(ToUtf8(source_)))));
    verticalScrollBar()->setValue(0);
}

void HtmlViewer::HighlightWords(const QStringList& words) {
    QList<ExtraSelection> marks;
    QTextCharFormat marked;
    marked.setBackground(QColor(0xFF, 0xE0, 0x66));
    for (const QString& word : words) {
        QTextCursor found(document());
        while (!(found = document()->find(word, found, QTextDocument::FindWholeWords)).isNull())
            marks.push_back({found, marked});
    }
    std::ranges::sort(marks, {}, [](const ExtraSelection& mark) { return mark.cursor.position(); });
    setExtraSelections(marks);
    const int top = cursorForPosition(QPoint(0, 0)).position();
    const auto first = std::ranges::find_if(
        marks, [top](const ExtraSelection& mark) { return mark.cursor.position() >= top; });
    if (first == marks.end()) return;
    constexpr int kLeadIn = 16;
    const int y = cursorRect(first->cursor).top();
    if (y < 0 || y > viewport()->height() - kLeadIn)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + y - kLeadIn);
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

QVariant HtmlViewer::loadResource(int type, const QUrl& /*name*/) {
    // A page never reaches outside the handbook: every image, style sheet and background it names
    // is answered here, empty, so the document neither opens a file nor decodes a data: URL
    // itself. An image must not be null, or the document goes on to load the file by its name.
    if (type == QTextDocument::ImageResource) {
        static const QImage blank = [] {
            QImage image(1, 1, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            return image;
        }();
        return blank;
    }
    if (type == QTextDocument::StyleSheetResource) return QString();
    return QByteArray();
}

void HtmlViewer::resizeEvent(QResizeEvent* event) {
    const bool rewraps = isVisible() && verticalScrollBar()->value() > 0 &&
                         event->oldSize().width() > 0 &&
                         event->oldSize().width() != event->size().width();
    const int topText = rewraps ? cursorForPosition(QPoint(0, 0)).position() : -1;
    QTextBrowser::resizeEvent(event);
    if (topText < 0) return;
    QTextCursor top(document());
    top.setPosition(topText);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + cursorRect(top).top());
}

void HtmlViewer::mouseReleaseEvent(QMouseEvent* event) {
    releasedHref_ = anchorAt(event->position().toPoint());
    QTextBrowser::mouseReleaseEvent(event);
    releasedHref_.clear();
}

}  // namespace vg
