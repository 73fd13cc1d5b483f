#pragma once

#include <QWidget>

#include "models/History.h"
#include "pages/PlaceView.h"
#include "userdata/SettingsFile.h"
#include "views/common/Transient.h"
#include "views/common/ViewContext.h"

class QListWidget;

namespace vg {

// The history's pop-up list, and the settings file that keeps the history and the display
// settings between runs: read and written again when the view is made, written when it goes.
// Steps through the history and the history's button states are told by signals.
class HistoryView : public QWidget, public PlaceView {
    Q_OBJECT
  public:
    static constexpr int kMaxListRows = 10;
    static constexpr int kListId = 1000;

    HistoryView(ViewContext& context, QWidget* parent);
    ~HistoryView() override;

    History& Model() { return history_; }
    const History& Model() const { return history_; }

    // Opens (command != 0) or closes the list.
    void ShowHistoryList(int command);
    bool IsListShown() const { return isVisible(); }
    QListWidget* List() const { return list_; }
    const SettingsFile& File() const { return file_; }

    // Every view change closes the list.
    void Show(int command) override { ShowHistoryList(command); }
    std::optional<std::string> LoadPlace(const PlaceRequest&) override { return std::nullopt; }

  signals:
    // A step through the history: show this entry.
    void goToRequested(const vg::HistoryEntry& entry);
    // What back, the list and forward can do now.
    void buttonsChanged(vg::HistoryButtons buttons);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void ReadSettings();
    void WriteSettings();
    void OnChosen(int row);

    ViewContext& context_;
    QListWidget* list_;
    TransientFocus focus_;
    SettingsFile file_;
    History history_;
};

}  // namespace vg
