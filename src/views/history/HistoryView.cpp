#include "views/history/HistoryView.h"

#include <QListWidget>
#include <QMouseEvent>
#include <algorithm>

#include "platform/ControlId.h"
#include "platform/MenuBar.h"
#include "resources/MenuDefinition.h"
#include "reader/Navigator.h"
#include "reader/Program.h"

namespace vg {

HistoryView::HistoryView(Program& program, QWidget* parent)
    : QWidget(parent),
      program_(program),
      file_(program.paths.configDirectory / SettingsFile::kFileName) {
    setObjectName(QStringLiteral("t_history"));
    hide();
    if (parent) setGeometry(0, 0, parent->width(), parent->height());
    list_ = new QListWidget(this);
    SetControlId(list_, kListId);
    list_->setFont(program_.fonts.smallFont);
    list_->setFrameShape(QFrame::Box);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { OnChosen(list_->row(item)); });
    connect(list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { OnChosen(list_->row(item)); });

    ReadSettings();
    WriteSettings();
    buttonsEnabled_ = true;
    UpdateButtons();
}

HistoryView::~HistoryView() {
    WriteSettings();
}

int HistoryView::CurrentIndex() const {
    return current_ < 0 ? -1 : static_cast<int>(entries_.size()) - 1 - current_;
}

void HistoryView::DropNewerThanCurrent() {
    if (current_ >= 0) entries_.erase(entries_.begin() + current_ + 1, entries_.end());
}

int HistoryView::AddEntry(const std::optional<QString>& title, int tableField,
                          std::span<const std::uint16_t> records,
                          const std::optional<std::string>& anchor) {
    if (skipNext_) {
        skipNext_ = false;
        return -1;
    }
    if (current_ >= 0) {
        DropNewerThanCurrent();
        const HistoryEntry& now = entries_[current_];
        if (now.tableField == tableField && std::ranges::equal(now.records, records) &&
            now.anchor == anchor) {
            UpdateButtons();
            return -1;
        }
    }
    entries_.push_back(
        {tableField, {records.begin(), records.end()}, anchor, title.value_or(QString())});
    while (static_cast<int>(entries_.size()) > kCapacity) entries_.erase(entries_.begin());
    current_ = static_cast<int>(entries_.size()) - 1;
    UpdateButtons();
    return 0;
}

int HistoryView::GoToEntry(int n) {
    if (n < 0 || n >= EntryCount()) return -1;
    current_ = EntryCount() - 1 - n;
    skipNext_ = true;
    const HistoryEntry entry = entries_[current_];
    if (program_.navigator)
        program_.navigator->Navigate(entry.tableField, entry.records, entry.anchor, true);
    UpdateButtons();
    return 0;
}

int HistoryView::StepBack() {
    if (current_ <= 0) return -1;
    return GoToEntry(CurrentIndex() + 1);
}

int HistoryView::StepForward() {
    if (current_ < 0 || current_ >= EntryCount() - 1) return -1;
    return GoToEntry(CurrentIndex() - 1);
}

void HistoryView::ShowHistoryList(int command) {
    if (command != 0) {
        const int rows = std::min(EntryCount(), kMaxListRows);
        list_->clear();
        for (int n = 0; n < EntryCount(); ++n) {
            auto* item = new QListWidgetItem(entries_[EntryCount() - 1 - n].title, list_);
            item->setData(Qt::UserRole, n);
        }
        const int itemHeight =
            EntryCount() > 0 ? list_->sizeHintForRow(0) : list_->fontMetrics().height();
        const int height = rows * itemHeight + 2;
        const QRect view = program_.viewRect;
        list_->setGeometry(0, view.y() + view.height() - height, view.width(), height);
        list_->setFocus();
        list_->setCurrentRow(CurrentIndex());
        setGeometry(0, 0, view.x() + view.width(), view.y() + view.height());
        raise();
        show();
    } else {
        hide();
    }
}

void HistoryView::OnChosen(int row) {
    QListWidgetItem* item = list_->item(row);
    if (!item) return;
    const int n = item->data(Qt::UserRole).toInt();
    ShowHistoryList(0);
    GoToEntry(n);
}

void HistoryView::mousePressEvent(QMouseEvent*) {
    ShowHistoryList(0);
}

void HistoryView::mouseReleaseEvent(QMouseEvent*) {
    ShowHistoryList(0);
}

int HistoryView::ReplaceCurrent(const std::optional<QString>& title, bool dropNewer,
                                bool replacePlace, int tableField,
                                std::span<const std::uint16_t> records) {
    if (current_ < 0) return -1;
    if (dropNewer) DropNewerThanCurrent();
    HistoryEntry& entry = entries_[current_];
    if (replacePlace) {
        entry.tableField = tableField;
        entry.records.assign(records.begin(), records.end());
    }
    if (title) entry.title = *title;
    return 0;
}

void HistoryView::GetCurrentPlace(int& tableField, int& record) const {
    if (current_ < 0) return;
    const HistoryEntry& entry = entries_[current_];
    tableField = entry.tableField;
    record = entry.records.empty() ? 0 : entry.records.front();
}

void HistoryView::UpdateButtons() {
    if (!buttonsEnabled_ || !program_.menuBar) return;
    program_.menuBar->EnableButton(kCmdBack, current_ > 0);
    program_.menuBar->EnableButton(kCmdForward, current_ >= 0 && current_ < EntryCount() - 1);
    program_.menuBar->EnableButton(kCmdHistoryList, current_ >= 0);
}

void HistoryView::ReadSettings() {
    file_.Read(program_.settings, [this](StoredPlace place) {
        const std::string& title = place.title;
        AddEntry(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())),
                 place.tableField, place.records, std::nullopt);
    });
}

void HistoryView::WriteSettings() {
    buttonsEnabled_ = false;
    std::vector<StoredPlace> places;
    places.reserve(entries_.size());
    for (const HistoryEntry& entry : entries_)
        places.push_back({entry.tableField, entry.records, entry.title.toStdString()});
    file_.Write(program_.settings, places);
    buttonsEnabled_ = true;
}

}  // namespace vg
