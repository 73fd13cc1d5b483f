#pragma once

#include <memory>

#include "models/TableRows.h"
#include "views/common/ViewWindow.h"

class QLabel;
class QLineEdit;

namespace vg {

class FakeListView;

// The key of abbreviations: a "Find:" box over the alphabetical list of abbreviations and,
// below it, the meaning of the selected one.
class KeyView : public ViewWindow {
    Q_OBJECT
  public:
    static constexpr int kTitleBarId = 1001;
    static constexpr int kTitleBarHeight = 17;
    static constexpr int kFindLabelId = 1002;
    static constexpr int kFindBoxId = 1003;
    static constexpr int kMeaningBoxId = 1004;
    static constexpr int kMaxFindRead = 63;

    KeyView(ViewContext& context, QWidget* parent);
    ~KeyView() override;

    // Takes the key table of the place; the title is the view's own.
    std::optional<std::string> LoadPlace(const PlaceRequest& place) override;
    void SetKeyTable(int table) { keyTable_ = table; }
    void Show(int command) override;
    // Lays the controls out again for the view rectangle, keeping the list as it is.
    void Refit() override;
    std::string GetTitle() const;

    FakeListView* List() const { return list_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void LayOut();
    void OnFindChanged(const QString& text);
    void ShowMeaning(int row);

    ContentDatabase& database_;
    int keyTable_ = -1;
    std::unique_ptr<TableRows> rows_;
    FakeListView* list_ = nullptr;
    QLabel* titleBar_;
    QLabel* findLabel_;
    QLineEdit* findBox_;
    QLabel* meaningBox_;
};

}  // namespace vg
