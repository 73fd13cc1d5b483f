#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vg {

// A visited place.
struct HistoryEntry {
    int tableField = 0;
    std::vector<std::uint16_t> records;
    std::optional<std::string> anchor;
    std::string title;  // UTF-8
};

// What the history's three menu-bar buttons can do.
struct HistoryButtons {
    bool back = false;
    bool list = false;
    bool forward = false;

    bool operator==(const HistoryButtons&) const = default;
};

// The navigation history: up to 50 places, newest last, with a current entry that back and
// forward move. It never navigates itself: a step makes an entry current and asks its owner to
// show it through `onGoTo`, and it tells `onButtonsChanged` what the buttons can do after every
// change while the buttons are enabled.
class History {
  public:
    static constexpr int kCapacity = 50;

    std::function<void(const HistoryEntry&)> onGoTo;
    std::function<void(HistoryButtons)> onButtonsChanged;

    // Appends a place after the current entry, dropping every newer one; -1 when the entry was
    // dropped (skip-next set, or the place equals the current entry's).
    int AddEntry(std::optional<std::string> title, int tableField,
                 std::span<const std::uint16_t> records, const std::optional<std::string>& anchor);
    // n counts from the newest entry (0); -1 when there is no such entry.
    int GoToEntry(int n);
    int StepBack();
    int StepForward();
    // Changes the current entry in place; the buttons are not told.
    int ReplaceCurrent(const std::optional<std::string>& title, bool dropNewer, bool replacePlace,
                       int tableField, std::span<const std::uint16_t> records);
    // The current entry's table field and first record number (0 when it has none); both left
    // as they are when there is no current entry.
    void GetCurrentPlace(int& tableField, int& record) const;
    // Number of entries newer than the current one; -1 when there is none.
    int CurrentIndex() const;
    int EntryCount() const { return static_cast<int>(entries_.size()); }
    const std::vector<HistoryEntry>& Entries() const { return entries_; }

    void SetSkipNext(bool skip) { skipNext_ = skip; }
    bool SkipNext() const { return skipNext_; }
    // Off while the settings file is read or written, so that loading the stored entries does
    // not reach the buttons.
    void EnableButtons(bool enabled) { buttonsEnabled_ = enabled; }
    HistoryButtons Buttons() const;
    void UpdateButtons() const;

  private:
    void DropNewerThanCurrent();

    std::vector<HistoryEntry> entries_;  // oldest first
    int current_ = -1;                   // index into entries_, -1 for none
    bool skipNext_ = false;
    bool buttonsEnabled_ = false;
};

}  // namespace vg
