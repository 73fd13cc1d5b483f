#pragma once

#include <array>
#include <string>

#include "resources/HomeButtons.h"
#include "views/common/FixedForm.h"
#include "views/common/ViewWindow.h"

class QAbstractButton;

namespace vg {

// The home page: the home picture with its title banner, the quick-reference button and a
// grid of 26 letter buttons. From the keyboard a typed letter does what its button does, the
// arrows and Tab move over the buttons, and Enter or Space presses the one with the focus.
class GroupsView : public ViewWindow {
    Q_OBJECT
  public:
    static constexpr int kPictureId = 1001;

    GroupsView(const ViewContext& context, QWidget* parent);

    // Shown, the view takes the keyboard focus on its first letter.
    void Show(int command) override;

  signals:
    // A page of the handbook, by its name in the page directory.
    void pageRequested(const std::string& name);
    // A letter button: the index opened at that letter.
    void letterChosen(const QString& letter);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void OnButton(int index);
    // A key pressed on button `index`; false when it is not one of the home page's.
    bool OnKey(int index, const QKeyEvent& key);

    std::array<QAbstractButton*, kHomeButtonCount> buttons_{};
    // The picture and the buttons on it, centred in the view.
    FixedForm panel_;
};

}  // namespace vg
