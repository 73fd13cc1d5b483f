#include "models/History.h"

#include <algorithm>

namespace vg {

int History::CurrentIndex() const {
    // With 5 entries and current_ at 3, one entry is newer, so the result is 1.
    return current_ < 0 ? -1 : EntryCount() - 1 - current_;
}

void History::DropNewerThanCurrent() {
    if (current_ >= 0) entries_.erase(entries_.begin() + current_ + 1, entries_.end());
}

int History::AddEntry(std::optional<std::string> title, int tableField,
                      std::span<const std::uint16_t> records,
                      const std::optional<std::string>& anchor) {
    // The flag lasts for one call, whatever place that call brings, and the entries stay
    // untouched.
    if (skipNext_) {
        skipNext_ = false;
        return -1;
    }
    if (current_ >= 0) {
        // Happens before the comparison, so arriving at the current place again still discards the
        // newer entries; the buttons are told because forward may have gone.
        DropNewerThanCurrent();
        const HistoryEntry& now = entries_[current_];
        // The title is not compared: a place is the same place whatever it was called.
        if (now.tableField == tableField && std::ranges::equal(now.records, records) &&
            now.anchor == anchor) {
            UpdateButtons();
            return -1;
        }
    }
    entries_.push_back({tableField,
                        {records.begin(), records.end()},
                        anchor,
                        std::move(title).value_or(std::string())});
    while (EntryCount() > kCapacity) entries_.erase(entries_.begin());
    // Set after the trimming, because erasing at the front shifts the indexes.
    current_ = EntryCount() - 1;
    UpdateButtons();
    return 0;
}

int History::GoToEntry(int n) {
    if (n < 0 || n >= EntryCount()) return -1;
    current_ = EntryCount() - 1 - n;
    // The navigation this starts must not record itself again. The flag ends with that
    // navigation, also where nothing was recorded (a grid, a group of the selection tree), so
    // that the next visit is recorded.
    skipNext_ = true;
    const HistoryEntry entry = entries_[current_];
    if (onGoTo) onGoTo(entry);
    skipNext_ = false;
    UpdateButtons();
    return 0;
}

int History::StepBack() {
    if (current_ <= 0) return -1;
    // Older means a larger number here: with 5 entries and current_ at 3, entry 2 is asked for,
    // which is index 2.
    return GoToEntry(CurrentIndex() + 1);
}

int History::StepForward() {
    if (current_ < 0 || current_ >= EntryCount() - 1) return -1;
    return GoToEntry(CurrentIndex() - 1);
}

int History::ReplaceCurrent(const std::optional<std::string>& title, bool dropNewer,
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

void History::GetCurrentPlace(int& tableField, int& record) const {
    if (current_ < 0) return;
    const HistoryEntry& entry = entries_[current_];
    tableField = entry.tableField;
    record = entry.records.empty() ? 0 : entry.records.front();
}

HistoryButtons History::Buttons() const {
    return {current_ > 0, current_ >= 0, current_ >= 0 && current_ < EntryCount() - 1};
}

void History::UpdateButtons() const {
    if (buttonsEnabled_ && onButtonsChanged) onButtonsChanged(Buttons());
}

}  // namespace vg
