#pragma once

#include <string>

#include "models/CrClCalculation.h"
#include "views/common/FixedForm.h"
#include "views/common/ViewWindow.h"

class QLineEdit;
class QRadioButton;

namespace vg {

class TitleStrip;

// The creatinine clearance calculator: four edits, the sex and "Calculate CrCl". It is laid out
// once, at the view rectangle's top left, and keeps that place while the input panel comes and
// goes. What it records and where it leads it tells by signals.
class CrClCalculator : public ViewWindow {
    Q_OBJECT
  public:
    static constexpr int kAgeId = 1000;   // weight 1001, creatinine 1002, height 1003
    static constexpr int kViewId = 1004;  // the window's object name is its class, "calc"
    static constexpr int kTitleId = 1005;
    static constexpr int kFemaleId = 1006;
    static constexpr int kMaleId = 1007;
    static constexpr int kCalculateId = 1008;

    CrClCalculator(const ViewContext& context, QWidget* parent);

    // Fills the form with the carried inputs (or a fresh one) and records it.
    std::optional<std::string> LoadPlace(const PlaceRequest& place) override;
    // Coming on screen gives the age edit the focus; a refit leaves the focus where it is.
    void Show(int command) override;
    // Checks, calculates and asks for the result page; false after a refusal.
    bool Calculate();

    CrClTexts Texts() const;

  signals:
    // Record a visit to this place in the history.
    void placeRecorded(const std::string& title, const vg::PlaceRequest& place);
    // Make this the current history entry's place and drop the entries after it.
    void currentPlaceReplaced(const vg::PlaceRequest& place);
    // Show this place, recording it.
    void placeRequested(const vg::PlaceRequest& place);
    // Raise (true) or lower the input panel.
    void inputPanelWanted(bool open);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The button, and Enter in an edit or on a radio button.
    void OnCalculatePressed();
    void SetTexts(const CrClTexts& texts);
    void Refuse(const CrClRefusal& refusal);
    void FocusEdit(QLineEdit* edit);
    // Spans the title across the view and centres the form's controls under it.
    void PlaceForm();
    PlaceRequest PlaceOf(const char* pageName, std::span<const std::uint16_t> records) const;

    TitleStrip* title_;
    FixedForm form_;
    QLineEdit* edits_[4];
    QRadioButton* female_;
    QRadioButton* male_;
    // The edit a tap has just given the focus, until the tap's press arrives.
    QLineEdit* tappedEdit_ = nullptr;
};

}  // namespace vg
