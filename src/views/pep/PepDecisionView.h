#pragma once

#include <memory>
#include <string>

#include "models/PepDecision.h"
#include "views/common/ViewWindow.h"

class QPushButton;

namespace vg {

class HtmlViewer;
class TitleStrip;

// The post-exposure prophylaxis tool: the page's title, the tool's page in a viewer of its own
// and "New evaluation" below it. Every tap on a choice recomposes the page and shows it at the
// current question.
class PepDecisionView : public ViewWindow {
    Q_OBJECT
  public:
    static constexpr int kViewId = 1000;  // the window's object name is its class, "t_dt"
    static constexpr int kTitleId = 1001;
    static constexpr int kNewEvaluationId = 1002;
    static constexpr int kViewerId = 1003;

    PepDecisionView(ViewContext& context, QWidget* parent);

    std::optional<std::string> LoadPlace(const PlaceRequest& place) override;
    void Show(int command) override;
    // The page with the questions' links takes the keys.
    void TakeFocus() override;
    void ApplyZoom();
    // A tap on a link of the page.
    void Tap(const QString& target);

    const PepDecision& Model() const { return model_; }
    HtmlViewer* Viewer() const { return viewer_; }

  signals:
    // A link that is no choice of the tool: a link address into the handbook.
    void linkFollowed(const std::string& link);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void PutPage();

    PepDecision model_;
    TitleStrip* title_;
    QPushButton* newEvaluation_;
    HtmlViewer* viewer_;
    int titleHeight_ = 18;
    bool titleExpanded_ = false;
};

}  // namespace vg
