#pragma once

#include <QColor>
#include <QWidget>

#include "pages/PlaceView.h"
#include "views/common/ViewContext.h"

namespace vg {

// A view's window: a child of the main window named by its window class, painted in its
// background colour and hidden until the navigator shows it on the view rectangle.
class ViewWindow : public QWidget, public PlaceView {
    Q_OBJECT
  public:
    ViewWindow(const ViewContext& context, QWidget* parent, const QString& windowClass,
               const QColor& background);

    // 0 hides; anything else fills the view rectangle and shows.
    void Show(int command) override;
    // A view with nothing to load for a place shows as it is.
    std::optional<std::string> LoadPlace(const PlaceRequest&) override { return std::string(); }
    // Unless a control inside has the keys already, the view window itself takes them, so that
    // no hidden view keeps them.
    void TakeFocus() override;

  protected:
    const ViewContext& context_;
};

}  // namespace vg
