#include "views/history/HistoryView.h"

#include <QListWidget>
#include <QMouseEvent>
#include <algorithm>

#include "platform/ControlId.h"
#include "platform/QtText.h"
#include "text/Utf8.h"
#include "views/common/Transient.h"

namespace vg {

HistoryView::HistoryView(ViewContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      file_(context.paths.configDirectory / SettingsFile::kFileName) {
    setObjectName(QStringLiteral("t_history"));
    hide();
    if (parent) setGeometry(0, 0, parent->width(), parent->height());
    list_ = new QListWidget(this);
    SetControlId(list_, kListId);
    list_->setFrameShape(QFrame::Box);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { OnChosen(list_->row(item)); });
    connect(list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { OnChosen(list_->row(item)); });

    CloseOnEscape(this, [this] { ShowHistoryList(0); });

    history_.onGoTo = [this](const HistoryEntry& entry) { emit goToRequested(entry); };
    history_.onButtonsChanged = [this](HistoryButtons buttons) { emit buttonsChanged(buttons); };
    ReadSettings();
    WriteSettings();
    history_.EnableButtons(true);
    history_.UpdateButtons();
}

HistoryView::~HistoryView() {
    WriteSettings();
}

void HistoryView::ShowHistoryList(int command) {
    if (command == 0) {
        focus_.Close();
        hide();
        return;
    }
    const std::vector<HistoryEntry>& entries = history_.Entries();
    const int count = history_.EntryCount();
    const int rows = std::min(count, kMaxListRows);
    // Set here rather than at the start, which shows no text.
    list_->setFont(context_.fonts.SmallFont());
    list_->clear();
    for (int n = 0; n < count; ++n) {
        auto* item =
            new QListWidgetItem(ToQString(Utf8Decode(entries[count - 1 - n].title)), list_);
        item->setData(Qt::UserRole, n);
    }
    const int itemHeight = count > 0 ? list_->sizeHintForRow(0) : list_->fontMetrics().height();
    const int height = rows * itemHeight + 2;
    const QRect view = context_.viewRect;
    list_->setGeometry(0, view.y() + view.height() - height, view.width(), height);
    focus_.Open(list_);
    list_->setCurrentRow(history_.CurrentIndex());
    setGeometry(0, 0, view.x() + view.width(), view.y() + view.height());
    raise();
    show();
}

void HistoryView::OnChosen(int row) {
    QListWidgetItem* item = list_->item(row);
    if (!item) return;
    const int n = item->data(Qt::UserRole).toInt();
    ShowHistoryList(0);
    history_.GoToEntry(n);
}

void HistoryView::mousePressEvent(QMouseEvent*) {
    ShowHistoryList(0);
}

void HistoryView::mouseReleaseEvent(QMouseEvent*) {
    ShowHistoryList(0);
}

void HistoryView::ReadSettings() {
    file_.Read(context_.settings, [this](StoredPlace place) {
        history_.AddEntry(std::move(place.title), place.tableField, place.records, std::nullopt);
    });
}

void HistoryView::WriteSettings() {
    // A run that opens the user's files read-only (a screenshot) leaves the settings as well.
    if (context_.userDataAccess == RecordStore::Access::ReadOnly) return;
    history_.EnableButtons(false);
    std::vector<StoredPlace> places;
    places.reserve(history_.Entries().size());
    for (const HistoryEntry& entry : history_.Entries())
        places.push_back({entry.tableField, entry.records, entry.title});
    file_.Write(context_.settings, places);
    history_.EnableButtons(true);
}

}  // namespace vg
