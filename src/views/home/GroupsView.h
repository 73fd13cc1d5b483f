#pragma once

#include <QWidget>

namespace vg {

class Program;

// The home page: the home picture with its title banner, the quick-reference button and a
// grid of 26 letter buttons.
class GroupsView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kPictureId = 1001;

    GroupsView(Program& program, QWidget* parent);

    void Show(int command);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void OnButton(int index);

    Program& program_;
};

}  // namespace vg
