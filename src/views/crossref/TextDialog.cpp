#include "views/crossref/TextDialog.h"

#include <QDialog>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "platform/ControlId.h"
#include "platform/ModalDialog.h"
#include "platform/QtText.h"
#include "platform/Screen.h"
#include "text/Utf8.h"
#include "views/common/SharedFonts.h"
#include "views/html/HtmlViewer.h"

namespace vg {

namespace {

constexpr int kCaptionCharacters = 255;
constexpr int kBorder = 1;
constexpr int kOkWidth = 32;
constexpr int kOkHeight = 18;

// The dialog's window: a thin frame and, along its top, the caption on white above a rule, with
// the OK button at its right end.
class TextDialogWindow : public QDialog {
  public:
    TextDialogWindow(QWidget* parent, const QFont& captionFont)
        : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), captionFont_(captionFont) {
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Qt::white);
        setPalette(palette);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(Qt::black);
        // drawRect draws one pixel beyond the given width and height, so the rectangle is shrunk
        // to keep the right and bottom lines inside the window.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.drawLine(kBorder, TextDialog::kCaptionHeight - 1, width() - 2,
                   TextDialog::kCaptionHeight - 1);
        p.setFont(captionFont_);
        p.drawText(QRect(6, kBorder, width() - kOkWidth - 12, TextDialog::kCaptionHeight - 2),
                   Qt::AlignLeft | Qt::AlignVCenter, windowTitle());
    }

  private:
    QFont captionFont_;
};

}  // namespace

TextDialog::TextDialog(QWidget* mainWindow, const SharedFonts& fonts)
    : mainWindow_(mainWindow), fonts_(fonts) {
    const QRect frame = mainWindow_->frameGeometry();
    // QRect's right and bottom are the last pixels inside; rect_ holds the edges just past them.
    rect_ = {frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1};
}

void TextDialog::Size(int width, int height) {
    width = std::min(width, kMaxWidth);
    height = std::min(height, kMaxHeight);
    // Centred on the main window's area above the menu bar, which stands in for the handheld's
    // screen.
    const QPoint origin = mainWindow_->mapToGlobal(QPoint(0, 0));
    const int areaWidth = std::max(mainWindow_->width(), kMaxWidth);
    const int areaHeight = std::max(mainWindow_->height() - kMenuBarHeight, kMaxHeight);
    rect_.left = origin.x() + areaWidth / 2 - width / 2;
    rect_.right = rect_.left + width;
    rect_.top = origin.y() - height / 2 + areaHeight / 2;
    rect_.bottom = rect_.top + height;
}

void TextDialog::Show(QWidget* parent, std::string_view caption, std::string_view text) {
    caption_ = ToQString(Utf8Decode(caption, kCaptionCharacters));
    text_ = text;

    TextDialogWindow dialog(parent, fonts_.TitleFont());
    dialog.setWindowTitle(caption_);
    dialog.setGeometry(rect_.left, rect_.top, rect_.Width(), rect_.Height());

    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    SetControlId(ok, kOkId);
    ok->setFont(fonts_.SmallFont());
    ok->setGeometry(rect_.Width() - kOkWidth - 3, (kCaptionHeight - kOkHeight) / 2, kOkWidth,
                    kOkHeight);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(kOkId); });

    auto* viewer = new HtmlViewer(&dialog);
    SetControlId(viewer, kViewerId);
    viewer->setGeometry(kBorder, kCaptionHeight, rect_.Width() - 2 * kBorder,
                        rect_.Height() - kCaptionHeight - kBorder);
    viewer->Clear();
    viewer->AddText(QStringLiteral("<HTML><BODY><FONT FACE='PPC_font2'>"));
    viewer->AddText(ToQString(Utf8Decode(text_)));
    viewer->AddText(QStringLiteral("</FONT></BODY></HTML>"));
    viewer->EndOfSource();

    RunModal(dialog);
}

}  // namespace vg
