#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "userdata/SettingsFile.h"

class QListWidget;

namespace vg {

class Program;

// A visited place.
struct HistoryEntry {
    int tableField = 0;
    std::vector<std::uint16_t> records;
    std::optional<std::string> anchor;
    QString title;
};

// The navigation history (up to 50 places, newest last, with a current entry that back and
// forward move), its pop-up list, and the settings file that keeps both it and the display
// settings between runs.
class HistoryView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kCapacity = 50;
    static constexpr int kMaxListRows = 10;
    static constexpr int kListId = 1000;

    HistoryView(Program& program, QWidget* parent);
    ~HistoryView() override;

    // -1 when the entry was dropped (skip-next set, or equal to the current entry).
    int AddEntry(const std::optional<QString>& title, int tableField,
                 std::span<const std::uint16_t> records, const std::optional<std::string>& anchor);
    // n counts from the newest entry (0).
    int GoToEntry(int n);
    int StepBack();
    int StepForward();
    void ShowHistoryList(int command);
    int ReplaceCurrent(const std::optional<QString>& title, bool dropNewer, bool replacePlace,
                       int tableField, std::span<const std::uint16_t> records);
    void GetCurrentPlace(int& tableField, int& record) const;
    // Number of entries newer than the current one; -1 when there is none.
    int CurrentIndex() const;
    int EntryCount() const { return static_cast<int>(entries_.size()); }
    const std::vector<HistoryEntry>& Entries() const { return entries_; }

    void SetSkipNext(bool skip) { skipNext_ = skip; }
    bool SkipNext() const { return skipNext_; }
    bool IsListShown() const { return isVisible(); }
    QListWidget* List() const { return list_; }
    const SettingsFile& File() const { return file_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void UpdateButtons();
    void ReadSettings();
    void WriteSettings();
    void DropNewerThanCurrent();
    void OnChosen(int row);

    Program& program_;
    QListWidget* list_;
    SettingsFile file_;
    std::vector<HistoryEntry> entries_;  // oldest first
    int current_ = -1;                   // index into entries_, -1 for none
    bool skipNext_ = false;
    bool buttonsEnabled_ = false;
};

}  // namespace vg
