#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "models/PopupRect.h"

class QWidget;

namespace vg {

class SharedFonts;

// The modal box in which the cross-reference grid shows its key and its footnotes: a caption
// strip with an OK button over an HTML viewer. The object keeps the caption, the text and the
// rectangle between showings; its window exists only while it is shown.
class TextDialog {
  public:
    static constexpr int kOkId = 1;
    static constexpr int kViewerId = 1001;
    static constexpr int kCaptionHeight = 22;
    // The largest box: the handheld's area above the menu bar.
    static constexpr int kMaxWidth = 240;
    static constexpr int kMaxHeight = 268;

    TextDialog(QWidget* mainWindow, const SharedFonts& fonts);

    // Centres a box of at most 240 x 268 over the main window's area above the menu bar.
    void Size(int width, int height);
    // Shows the UTF-8 HTML text under the caption, modally over `parent`, until OK, Enter or
    // Escape closes it.
    void Show(QWidget* parent, std::string_view caption, std::string_view text);

    // The box in screen coordinates.
    const PixelRect& Rect() const { return rect_; }
    const QString& Caption() const { return caption_; }
    const std::string& Text() const { return text_; }

  private:
    QWidget* mainWindow_;
    const SharedFonts& fonts_;
    std::string text_;
    PixelRect rect_;
    QString caption_;
};

}  // namespace vg
