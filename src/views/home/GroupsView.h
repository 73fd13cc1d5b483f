#pragma once

#include <string>

#include "views/common/ViewWindow.h"

namespace vg {

// The home page: the home picture with its title banner, the quick-reference button and a
// grid of 26 letter buttons.
class GroupsView : public ViewWindow {
    Q_OBJECT
  public:
    static constexpr int kPictureId = 1001;

    GroupsView(const ViewContext& context, QWidget* parent);

  signals:
    // A page of the handbook, by its name in the page directory.
    void pageRequested(const std::string& name);
    // A letter button: the index opened at that letter.
    void letterChosen(const QString& letter);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void OnButton(int index);
};

}  // namespace vg
