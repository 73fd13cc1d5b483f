#include "views/common/PressableTitle.h"

#include <QShortcut>

#include "text/Utf8.h"
#include "views/common/QtFontMetrics.h"
#include "views/common/TitleStrip.h"
#include "views/common/Transient.h"

namespace vg {

namespace {
constexpr int kTitleCharacters = 255;
}  // namespace

void PressableTitle::SetTitle(std::string_view title, int width) {
    strip_.SetText(ToQString(Utf8Decode(title, kTitleCharacters)));
    Measure(width);
}

void PressableTitle::Measure(int width) {
    titleHeight_ =
        MeasureTextHeight(strip_.Text().toStdU16String(), width, QtFontMetrics(strip_.font()));
}

void PressableTitle::Place(const QRect& client) {
    // The view may have changed width since the title was set: it opens to the height it
    // wraps to now.
    Measure(client.width());
    titleWidth_ = client.width();
    strip_.setGeometry(client.left() - 1, client.top() - 1, client.width() + 2, kStripHeight);
    strip_.show();
    strip_.raise();
}

bool PressableTitle::Press(const QPoint& at) {
    if (at.y() >= kStripHeight || at.x() > titleWidth_) return false;
    strip_.resize(strip_.width(), titleHeight_ + 1);
    open_ = true;
    if (!escape_) escape_ = CloseOnEscape(&strip_, [this] { Release(); });
    escape_->setEnabled(true);
    strip_.raise();
    strip_.repaint();
    return true;
}

bool PressableTitle::Release() {
    if (!open_) return false;
    open_ = false;
    escape_->setEnabled(false);
    strip_.resize(strip_.width(), kStripHeight);
    return true;
}

}  // namespace vg
