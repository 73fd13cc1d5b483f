#include "views/edit/EditView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyleOptionFrame>
#include <QValidator>
#include <algorithm>

#include "platform/ControlId.h"
#include "platform/QtText.h"
#include "views/common/TitleStrip.h"
#include "views/common/ViewContext.h"

namespace vg {

namespace {

const QRect kLabelPlace(0, 18, 35, 18);
// The title box runs from here to one pixel short of the view's right edge.
constexpr int kTitleBoxLeft = 37;
constexpr int kTextBoxTop = 37;

// Refuses an edit whose text would run past the box's right edge: the title box does not
// scroll, so what is typed is always what shows.
class FitsBoxValidator : public QValidator {
  public:
    explicit FitsBoxValidator(QLineEdit* box) : QValidator(box), box_(box) {}

    State validate(QString& text, int&) const override {
        // The answer is never Intermediate: a text either fits, exact width included, or is
        // refused at once.
        return box_->fontMetrics().horizontalAdvance(text) <= TextAreaWidth() ? Acceptable
                                                                              : Invalid;
    }

  private:
    int TextAreaWidth() const {
        QStyleOptionFrame option;
        option.initFrom(box_);
        option.lineWidth = box_->hasFrame() ? 1 : 0;
        const QRect contents =
            box_->style()->subElementRect(QStyle::SE_LineEditContents, &option, box_);
        // With 200 pixels of contents and no margins, 200 - 4 - 1 = 195 remain for the text.
        const QMargins margins = box_->textMargins();
        // The line edit keeps two pixels each side and one for the caret.
        return contents.width() - margins.left() - margins.right() - 2 * 2 - 1;
    }

    QLineEdit* box_;
};

QString FromBoxText(std::string_view text) {
    QString wide = FromUtf8(text);
    wide.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return wide;
}

}  // namespace

EditView::EditView(const ViewContext& context, QWidget* mainWindow)
    : QWidget(mainWindow),
      context_(context),
      heading_(new TitleStrip(this)),
      label_(new QLabel(QStringLiteral("Title:"), this)),
      titleBox_(new QLineEdit(this)),
      textBox_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("t_edit"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    SetControlId(heading_, kHeadingId);
    heading_->setFont(context_.fonts.TitleFont());

    SetControlId(label_, kTitleRowId);
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label_->setFont(context_.fonts.NormalFont());
    label_->setGeometry(kLabelPlace);

    SetControlId(titleBox_, kTitleRowId);
    titleBox_->setValidator(new FitsBoxValidator(titleBox_));

    SetControlId(textBox_, kTextBoxId);
    textBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
    textBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hide();
}

void EditView::SetTitle(const std::string& text) {
    heading_->SetText(FromUtf8(text));
}

void EditView::SetTitleAlignment(int alignment) {
    static constexpr Qt::Alignment kAlignments[] = {Qt::AlignLeft, Qt::AlignHCenter,
                                                    Qt::AlignRight};
    // Values out of range take the nearest end: -1 gives left, 7 gives right.
    heading_->SetAlignment(kAlignments[std::clamp(alignment, 0, 2)]);
}

void EditView::SetFields(const std::string& title, const std::string& text) {
    titleBox_->setText(FromUtf8(title));
    textBox_->setPlainText(FromBoxText(text));
    // When a title is given, the focus stays where it was.
    if (title.empty()) titleBox_->setFocus();
}

int EditView::TitleLength() const {
    return static_cast<int>(titleBox_->text().size());
}

int EditView::TextLength() const {
    const QString text = textBox_->toPlainText();
    // Counts UTF-16 units, with each break as two: an "a", a break and a "b" give 3 + 1 = 4.
    // Letters outside ASCII make the UTF-8 from GetText longer than this.
    return static_cast<int>(text.size() + text.count(QLatin1Char('\n')));
}

std::string EditView::GetTitle() const {
    return ToUtf8(titleBox_->text());
}

std::string EditView::GetText() const {
    QString text = textBox_->toPlainText();
    // Reverses FromBoxText; a text that was given with bare LF breaks also comes back with CR LF.
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return ToUtf8(text);
}

void EditView::Show(int flag) {
    if (flag == 0) {
        hide();
        return;
    }
    const QRect view = context_.viewRect;
    setGeometry(view);
    heading_->setGeometry(-1, -1, view.width() + 2, kHeadingHeight);
    heading_->show();
    titleBox_->setGeometry(kTitleBoxLeft, kLabelPlace.top(), view.width() - kTitleBoxLeft - 1,
                           kLabelPlace.height());
    textBox_->setGeometry(1, kTextBoxTop, view.width() - 2, view.height() - 38);
    show();
}

}  // namespace vg
