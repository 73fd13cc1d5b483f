#include "views/search/SearchView.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTextBrowser>

#include "platform/ControlId.h"
#include "platform/QtText.h"
#include "userdata/NoteList.h"
#include "views/common/TitleStrip.h"
#include "views/search/IndexLoader.h"

namespace vg {

namespace {

constexpr int kTitleHeight = 18;
constexpr int kBoxHeight = 20;
constexpr int kStatusHeight = 16;

QString Escaped(const std::string& text) {
    return FromUtf8(text).toHtmlEscaped();
}

QString CountText(std::size_t matches) {
    if (matches == 0) return QStringLiteral("No results");
    return matches == 1 ? QStringLiteral("1 result") : QStringLiteral("%1 results").arg(matches);
}

// One result as a row of the list: its name in bold, its kind, then its snippet.
QString ResultRow(const SearchHit& hit, int number, bool current) {
    const std::string& name = hit.heading.empty() ? hit.title : hit.heading;
    QString row = QStringLiteral(
                      "<tr><td%1><a name=\"%2\" href=\"%2\" style=\"text-decoration:none\">"
                      "<b>%3</b></a> <font color=#707070>%4</font><br>%5</td></tr>")
                      .arg(current ? QStringLiteral(" bgcolor=#CFE0F7") : QString())
                      .arg(number)
                      .arg(Escaped(name))
                      .arg(Escaped(std::string(KindName(hit.kind))))
                      .arg(FromUtf8(EmphasisedHtml(hit.snippet)));
    return row;
}

}  // namespace

SearchView::SearchView(ViewContext& context, QWidget* parent)
    : ViewWindow(context, parent, QStringLiteral("t_search"), Qt::white),
      title_(new TitleStrip(this)),
      box_(new QLineEdit(this)),
      status_(new QLabel(this)),
      progress_(new QProgressBar(this)),
      results_(new QTextBrowser(this)),
      loader_(new IndexLoader(context.paths.contentDirectory, this)),
      documents_(context.database) {
    title_->SetText(QStringLiteral("Search all pages"));
    title_->setFont(context.fonts.TitleFont());
    SetControlId(title_, kTitleBarId);
    SetControlId(box_, kSearchBoxId);
    SetControlId(status_, kStatusId);
    SetControlId(progress_, kProgressId);
    SetControlId(results_, kResultsId);
    box_->setFont(context.fonts.NormalFont());
    box_->setPlaceholderText(QStringLiteral("Words to find"));
    box_->installEventFilter(this);
    status_->setFont(context.fonts.SmallFont());
    status_->setTextFormat(Qt::RichText);
    progress_->setTextVisible(false);
    progress_->hide();
    results_->setOpenLinks(false);
    results_->setFont(context.fonts.SmallFont());
    results_->setFocusPolicy(Qt::NoFocus);

    connect(box_, &QLineEdit::textChanged, this, &SearchView::Run);
    connect(results_, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { Choose(url.toString().toInt()); });
    connect(status_, &QLabel::linkActivated, this,
            [this](const QString& suggestion) { SetQuery(suggestion); });
    connect(loader_, &IndexLoader::progressed, this, &SearchView::OnProgress);
    connect(loader_, &IndexLoader::finished, this, &SearchView::OnIndexFinished);
    searcher_.SetNotes(&notes_);
    NotesChanged();
}

SearchView::~SearchView() = default;

void SearchView::LayOut() {
    const QRect view = context_.viewRect;
    setGeometry(view);
    const int width = view.width();
    title_->setGeometry(-1, -1, width + 2, kTitleHeight);
    box_->setGeometry(0, kTitleHeight - 1, width, kBoxHeight);
    const int statusTop = kTitleHeight - 1 + kBoxHeight;
    status_->setGeometry(3, statusTop, width - 6, kStatusHeight);
    progress_->setGeometry(3, statusTop + 3, width - 6, kStatusHeight - 6);
    const int listTop = statusTop + kStatusHeight;
    results_->setGeometry(0, listTop, width, view.height() - listTop);
}

void SearchView::Refit() {
    LayOut();
}

void SearchView::Show(int command) {
    if (command != 0) {
        LayOut();
        // The index is found or built the first time the view is wanted.
        if (!index_ && !failed_ && !loader_->Running()) loader_->Start();
        ShowAnswer();
    }
    ViewWindow::Show(command);
    if (command != 0) {
        box_->setFocus();
        box_->selectAll();
    }
}

void SearchView::SetQuery(const QString& text) {
    box_->setText(text);
    box_->setCursorPosition(static_cast<int>(text.size()));
}

void SearchView::NotesChanged() {
    NoteList notes(context_.paths.userDirectory, LocalStoreFileSystem(),
                   RecordStore::Access::ReadOnly);
    const int notesPage = context_.pages.Find(PageDirectory::kNotes).value_or(-1);
    notes_.Update(NoteDocuments(notes, notesPage + 1));
    if (isVisible()) Run();
}

void SearchView::Run() {
    answer_ = searcher_.Search({ToUtf8(box_->text()), true}, kShownResults);
    if (answer_.failed && index_) {
        // The index broke under the search: it is built anew, never trusted again.
        index_.reset();
        searcher_.SetHandbook(nullptr, {});
        loader_->Start(true);
        answer_ = searcher_.Search({ToUtf8(box_->text()), true}, kShownResults);
    }
    current_ = answer_.hits.empty() ? -1 : 0;
    ShowAnswer();
}

void SearchView::ShowAnswer() {
    const bool building = loader_->Running() && !index_;
    progress_->setVisible(building);
    if (building)
        status_->clear();
    else if (failed_)
        status_->setText(QStringLiteral("The search index cannot be made."));
    else if (box_->text().trimmed().isEmpty())
        status_->clear();
    else if (answer_.hits.empty() && !answer_.suggestion.empty())
        status_->setText(QStringLiteral("Did you mean <a href=\"%1\">%2</a>?")
                             .arg(Escaped(answer_.suggestion), Escaped(answer_.suggestion)));
    else
        status_->setText(CountText(answer_.matches));

    QString html = QStringLiteral("<table width=\"100%\" cellspacing=0 cellpadding=2>");
    for (std::size_t i = 0; i < answer_.hits.size(); ++i)
        html += ResultRow(answer_.hits[i], static_cast<int>(i), static_cast<int>(i) == current_);
    html += QStringLiteral("</table>");
    const int scroll = results_->verticalScrollBar()->value();
    results_->setHtml(html);
    results_->verticalScrollBar()->setValue(scroll);
}

void SearchView::Choose(int result) {
    if (result < 0 || result >= static_cast<int>(answer_.hits.size())) return;
    const SearchHit& hit = answer_.hits[result];
    const std::optional<PlaceRequest> place = ResultPlace(hit.link);
    if (!place) return;
    QStringList words;
    for (const std::string& word : hit.words) words.push_back(FromUtf8(word));
    emit resultChosen(*place, hit.title, words);
}

void SearchView::OnProgress(int done, int total) {
    progress_->setRange(0, total);
    progress_->setValue(done);
    progress_->show();
    status_->clear();
}

void SearchView::OnIndexFinished(const QString& directory, const QString& fingerprint) {
    index_ =
        directory.isEmpty() ? nullptr : SearchIndex::Open(ToUtf8(directory), ToUtf8(fingerprint));
    failed_ = !index_;
    searcher_.SetHandbook(index_.get(),
                          [this](const DocumentPlace& place) { return documents_.Compose(place); });
    Run();
    emit indexReady(index_ != nullptr);
}

bool SearchView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int count = static_cast<int>(answer_.hits.size());
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && count > 0) {
            current_ = std::clamp(current_ + (key == Qt::Key_Down ? 1 : -1), 0, count - 1);
            ShowAnswer();
            results_->scrollToAnchor(QString::number(current_));
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Choose(current_);
            return true;
        }
    }
    return ViewWindow::eventFilter(watched, event);
}

}  // namespace vg
