#include "views/calculator/CrClCalculator.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "pages/PageDirectory.h"
#include "platform/ControlId.h"
#include "platform/MessageBox.h"
#include "platform/QtText.h"
#include "views/common/TitleStrip.h"
#include "views/common/ViewMessage.h"

namespace vg {

namespace {

// The form's width: its controls are placed for the handheld's view.
constexpr int kWidth = FixedForm::kLaidOutFor.width();
constexpr int kFirstRowY = 22;
constexpr int kRowStep = 22;
constexpr int kRadioY = 111;

struct Row {
    const char* label;
    const char* unit;
};
// The order is shared with edits_, the control ids counted up from kAgeId, Texts and SetTexts, so
// a row cannot be moved here alone.
constexpr Row kRows[] = {
    {"Age:", "years"},
    {"Weight in kg:", "kg"},
    {"Serum Creatinine:", "mg/dl"},
    {"Height in inches:", "in"},
};

// The form's controls share the system's own font, as the standard controls do.
QFont FormFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(11);
    return font;
}

// Key_Return is the main key and Key_Enter the one on the keypad. The type is checked first
// because the cast is valid only for key events.
bool IsEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

CrClCalculator::CrClCalculator(const ViewContext& context, QWidget* parent)
    : ViewWindow(context, parent, QStringLiteral("calc"), Qt::white) {
    setGeometry(context.viewRect.left(), context.viewRect.top(), kWidth, context.viewRect.height());
    const QFont font = FormFont();

    title_ = new TitleStrip(this);
    SetControlId(title_, kTitleId);
    title_->setFont(context.fonts.TitleFont());
    title_->SetText(QString::fromLatin1(CrClCalculation::kTitle));
    title_->setGeometry(-1, -1, kWidth + 2, 18);

    for (int row = 0; row < 4; ++row) {
        const int y = kFirstRowY + row * kRowStep;
        auto* label = new QLabel(QString::fromLatin1(kRows[row].label), this);
        label->setGeometry(5, y + 1, 105, 16);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFont(font);
        QLineEdit* edit = edits_[row] = new QLineEdit(this);
        SetControlId(edit, kAgeId + row);
        edit->setGeometry(115, y, 60, 18);
        edit->setFont(font);
        edit->setTextMargins(0, 0, 0, 0);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::returnPressed, this, &CrClCalculator::OnCalculatePressed);
        auto* unit = new QLabel(QString::fromLatin1(kRows[row].unit), this);
        unit->setGeometry(183, y + 1, 52, 16);
        unit->setFont(font);
    }

    female_ = new QRadioButton(QStringLiteral("Female"), this);
    SetControlId(female_, kFemaleId);
    // The text stands left of the button, against it.
    female_->setLayoutDirection(Qt::RightToLeft);
    female_->setGeometry(5, kRadioY, 110, 18);
    male_ = new QRadioButton(QStringLiteral("Male"), this);
    SetControlId(male_, kMaleId);
    male_->setGeometry(125, kRadioY, 110, 18);
    for (QRadioButton* radio : {female_, male_}) {
        radio->setFont(font);
        radio->installEventFilter(this);
    }
    female_->setChecked(true);

    auto* calculate = new QPushButton(QStringLiteral("Calculate CrCl"), this);
    SetControlId(calculate, kCalculateId);
    calculate->setGeometry(65, 133, 110, 21);
    calculate->setFont(font);
    connect(calculate, &QPushButton::clicked, this, &CrClCalculator::OnCalculatePressed);

    setTabOrder(edits_[3], female_);
    setTabOrder(female_, male_);
    setTabOrder(male_, calculate);
}

// The records are turned into inputs first, and both the fields and the recorded place come from
// those inputs rather than from the raw request.
std::optional<std::string> CrClCalculator::LoadPlace(const PlaceRequest& place) {
    const CrClInputs inputs = CrClCalculation::InputsOf(place.records);
    SetTexts(CrClCalculation::TextsOf(inputs));
    // The entry holds what the form now shows, so that returning to it shows the same.
    const auto records = inputs.ToRecords();
    emit placeRecorded(CrClCalculation::kTitle, PlaceOf(PageDirectory::kCrClCalculator, records));
    return std::string();
}

void CrClCalculator::Show(int command) {
    if (command == 0) {
        // Without focus inside, hiding does not hand it on along the focus chain; the view
        // shown next takes it.
        if (QWidget* focused = focusWidget(); focused && focused->hasFocus()) focused->clearFocus();
        hide();
        return;
    }
    PlaceForm();
    if (!isVisible()) {
        show();
        FocusEdit(edits_[0]);
        return;
    }
    show();
}

void CrClCalculator::PlaceForm() {
    setGeometry(context_.viewRect);
    title_->setGeometry(-1, -1, width() + 2, 18);
    // Under the title, which spans the view: centred across only.
    form_.MoveTo(*this, {FixedForm::CentredOrigin(size()).x(), 0}, title_);
}

void CrClCalculator::OnCalculatePressed() {
    // The panel is dismissed before calculating, so that a refusal, which asks for it again, has
    // the last word.
    emit inputPanelWanted(false);
    Calculate();
}

// Read yields either a refusal or the inputs. Returns false after a refusal, with no place signal
// emitted.
bool CrClCalculator::Calculate() {
    const auto read = CrClCalculation::Read(Texts());
    if (const auto* refusal = std::get_if<CrClRefusal>(&read)) {
        Refuse(*refusal);
        return false;
    }
    const CrClInputs& inputs = std::get<CrClInputs>(read);
    const CrClResult result = CrClCalculation::Calculate(inputs);
    // The form's own place is updated before the result is requested, while the form is still the
    // current page; in the opposite order the replacement could fall on the result's place.
    emit currentPlaceReplaced(PlaceOf(PageDirectory::kCrClCalculator, inputs.ToRecords()));
    emit placeRequested(PlaceOf(PageDirectory::kCrClResult, result.ToRecords()));
    return true;
}

CrClTexts CrClCalculator::Texts() const {
    return {ToUtf8(edits_[0]->text()), ToUtf8(edits_[1]->text()), ToUtf8(edits_[2]->text()),
            ToUtf8(edits_[3]->text()), male_->isChecked() ? kMale : kFemale};
}

// Fills the fields in row order. Checking one radio button unchecks the other, so the opposite one
// needs no call.
void CrClCalculator::SetTexts(const CrClTexts& texts) {
    const std::string* values[] = {&texts.age, &texts.weight, &texts.creatinine, &texts.height};
    for (int row = 0; row < 4; ++row) edits_[row]->setText(FromUtf8(*values[row]));
    (texts.sex == kMale ? male_ : female_)->setChecked(true);
}

void CrClCalculator::Refuse(const CrClRefusal& refusal) {
    ShowViewMessage(context_, refusal.ownedByForm ? this : nullptr, FromUtf8(refusal.text),
                    FromUtf8(refusal.caption), kMbOk);
    // The edit may hold the focus already (Enter typed in it), so the panel is asked for too.
    FocusEdit(edits_[static_cast<int>(refusal.field)]);
    emit inputPanelWanted(true);
}

PlaceRequest CrClCalculator::PlaceOf(const char* pageName,
                                     std::span<const std::uint16_t> records) const {
    const std::optional<int> table = context_.pages.Find(pageName);
    // Find counts tables from 0 while a place counts from 1, so index 4 becomes 5; 0 stands for a
    // page name that was not found.
    return {table ? *table + 1 : 0, {records.begin(), records.end()}, std::nullopt};
}

void CrClCalculator::FocusEdit(QLineEdit* edit) {
    edit->setFocus();
    // The first key replaces what the edit holds (the fresh "0", a value from the history),
    // rather than adding to it.
    edit->selectAll();
}

bool CrClCalculator::eventFilter(QObject* watched, QEvent* event) {
    // A tap into an edit selects its text (Tab does so by itself): the tap gives the focus
    // first, and its press, which would place the caret, is taken here.
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
        tappedEdit_ = edit;
    if (edit && event->type() == QEvent::MouseButtonPress && edit == tappedEdit_) {
        tappedEdit_ = nullptr;
        edit->selectAll();
        return true;
    }
    if (event->type() == QEvent::FocusIn && watched != female_ && watched != male_)
        emit inputPanelWanted(true);
    if (IsEnter(event) && (watched == female_ || watched == male_)) {
        OnCalculatePressed();
        return true;
    }
    return ViewWindow::eventFilter(watched, event);
}

}  // namespace vg
