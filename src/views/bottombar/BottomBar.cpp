#include "views/bottombar/BottomBar.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "platform/ControlId.h"
#include "platform/QtText.h"
#include "resources/Bitmaps.h"
#include "views/bottombar/ComboPopup.h"
#include "views/common/FaceButton.h"
#include "views/common/ShownBitmap.h"
#include "views/common/ViewContext.h"

namespace vg {

namespace {

constexpr int kBarTop = 247;
constexpr int kMaxSearchRead = 63;
constexpr int kSearchBoxLeft = 75;
constexpr int kSearchBoxRight = 197;
// The bar's width under the handheld's 240-pixel view, which the places above are given for:
// a wider bar keeps the labels at the left, the logo at the right end and the buttons centred.
constexpr int kHandheldBarWidth = 242;
constexpr int kLogoLeft = 199;
constexpr int kDeleteLeft = 97;
constexpr int kFirstButtonLeft = 64;
constexpr int kSecondButtonLeft = 130;

QLabel* MakeLabel(QWidget* parent, int id, const QRect& place) {
    auto* label = new QLabel(parent);
    SetControlId(label, id);
    // Plain text keeps Qt from reading a label as markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    label->hide();
    return label;
}

// Widens a label, where its font needs more room than its place gives, to its whole text;
// returns its new right edge.
int FitLabelToText(QLabel* label) {
    const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text()) + 1;
    if (needed > label->width()) label->resize(needed, label->height());
    return label->x() + label->width();
}

}  // namespace

BottomBar::BottomBar(ViewContext& context, QWidget* mainWindow)
    : QFrame(mainWindow),
      context_(context),
      jumpList_(new ComboPopup(context, mainWindow)),
      searchLabel_(MakeLabel(this, kSearchLabelId, {1, 2, 70, 16})),
      searchBox_(new QLineEdit(this)),
      logo_(MakeLabel(this, kLogoId, {kLogoLeft, 4, 40, 13})),
      jumpLabel_(MakeLabel(this, kJumpLabelId, {1, 2, 45, 16})),
      jumpArrow_(MakeLabel(this, kJumpArrowId, {47, 3, 12, 12})) {
    setObjectName(QStringLiteral("t_bottombar"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setGeometry(-1, kBarTop, kHandheldBarWidth, 22);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);

    searchLabel_->setText(QStringLiteral("Search Index:"));
    searchLabel_->setFont(context_.fonts.SmallFont());
    jumpLabel_->setText(QStringLiteral("Jump to:"));
    jumpLabel_->setFont(context_.fonts.SmallFont());
    // What a wider label takes, the control beside it gives up, keeping its own right edge.
    const int searchBoxLeft = std::max(kSearchBoxLeft, FitLabelToText(searchLabel_) + 4);
    jumpArrow_->move(std::max(jumpArrow_->x(), FitLabelToText(jumpLabel_) + 1), jumpArrow_->y());
    ShowBitmap(*logo_, kBmpBarLogo);
    ShowBitmap(*jumpArrow_, kBmpJumpArrow);
    jumpLabel_->installEventFilter(this);
    jumpArrow_->installEventFilter(this);

    SetControlId(searchBox_, kSearchBoxId);
    searchBox_->setGeometry(searchBoxLeft, 1, kSearchBoxRight - searchBoxLeft, 18);
    searchBox_->setMaxLength(kSearchLength);
    searchBox_->hide();
    searchBox_->installEventFilter(this);
    connect(searchBox_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (activeEdit_) emit searchChanged(text.left(kMaxSearchRead));
    });

    buttons_ = {MakeButton(kDeleteId, kBmpDeleteButton, kBmpDeleteButtonPressed),
                MakeButton(kAddId, kBmpAddButton, kBmpAddButtonPressed),
                MakeButton(kSaveId, kBmpSaveButton, kBmpSaveButtonPressed),
                MakeButton(kCancelId, kBmpCancelButton, kBmpCancelButtonPressed)};
    for (QAbstractButton* button : buttons_) button->resize(46, 18);
    PlaceControls();
    connect(buttons_[0], &QAbstractButton::clicked, this, &BottomBar::deleteClicked);
    connect(buttons_[1], &QAbstractButton::clicked, this, &BottomBar::addClicked);
    connect(buttons_[2], &QAbstractButton::clicked, this, &BottomBar::saveClicked);
    connect(buttons_[3], &QAbstractButton::clicked, this, &BottomBar::cancelClicked);

    connect(jumpList_, &ComboPopup::anchorChosen, this, &BottomBar::jumpChosen);
    hide();
}

QAbstractButton* BottomBar::MakeButton(int id, int normal, int pressed) {
    auto* button = new FaceButton(this, normal, pressed);
    SetControlId(button, id);
    button->hide();
    return button;
}

void BottomBar::ShowBar(int command) {
    if (command == -1)
        command = showState_;
    else
        showState_ = command;
    if (command == 0 || mode_ == kModeNone) {
        hide();
        return;
    }
    QRect& view = context_.viewRect;
    view.setHeight(view.height() - kHeight);
    setGeometry(-1, view.y() + view.height(), view.width() + 2, 22);
    PlaceControls();
    show();
    repaint();
}

void BottomBar::SetMode(int mode) {
    if (mode == mode_) return;
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) control->hide();
    activeEdit_ = nullptr;
    switch (mode) {
        case kModeSearch:
            searchLabel_->show();
            searchBox_->show();
            logo_->show();
            activeEdit_ = searchBox_;
            break;
        case kModeJump:
            jumpLabel_->show();
            jumpArrow_->show();
            break;
        case kModeBookmarks:
            buttons_[0]->show();
            break;
        case kModeNotes:
            buttons_[1]->show();
            buttons_[0]->show();
            break;
        case kModeNoteForm:
            buttons_[2]->show();
            buttons_[3]->show();
            break;
        default:
            break;
    }
    mode_ = mode;
    PlaceControls();
}

void BottomBar::PlaceControls() {
    const int wider = width() - kHandheldBarWidth;
    const int centred = wider / 2;
    logo_->move(kLogoLeft + wider, logo_->y());
    searchBox_->resize(kSearchBoxRight + wider - searchBox_->x(), searchBox_->height());
    // Delete stands alone under the bookmark list and second, after Add, under the note list.
    buttons_[0]->move((mode_ == kModeNotes ? kSecondButtonLeft : kDeleteLeft) + centred, 1);
    buttons_[1]->move(kFirstButtonLeft + centred, 1);
    buttons_[2]->move(kFirstButtonLeft + centred, 1);
    buttons_[3]->move(kSecondButtonLeft + centred, 1);
}

void BottomBar::SetSearchText(const QString& text, bool focus) {
    if (!activeEdit_) return;
    activeEdit_->setText(text);
    activeEdit_->setCursorPosition(static_cast<int>(activeEdit_->text().size()));
    if (!focus) return;
    activeEdit_->setFocus();
    emit searchFocused();
}

void BottomBar::LoadSections(const std::vector<std::string>& labels) {
    QStringList texts;
    for (const std::string& label : labels) texts << FromUtf8(label);
    jumpList_->Load(texts);
}

void BottomBar::ClearSections() {
    jumpList_->Clear();
}

void BottomBar::ShowJumpList(int command) {
    jumpList_->ShowJumpList(command);
}

bool BottomBar::eventFilter(QObject* watched, QEvent* event) {
    // The user's tap or Tab into the search box opens the input panel; the index taking the
    // focus as it comes on screen does not.
    if (watched == searchBox_ && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
            reason == Qt::BacktabFocusReason)
            emit searchFocused();
    }
    if ((watched == jumpLabel_ || watched == jumpArrow_) &&
        event->type() == QEvent::MouseButtonRelease) {
        ShowJumpList(1);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace vg
