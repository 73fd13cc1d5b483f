#pragma once

#include <QFontMetrics>

#include "platform/QtText.h"
#include "text/TextHeight.h"

namespace vg {

// The text-height measure's view of a Qt font.
class QtFontMetrics : public FontMetricsSource {
  public:
    explicit QtFontMetrics(const QFont& font) : metrics_(font) {}

    int TextWidth(std::u16string_view text) const override {
        return metrics_.horizontalAdvance(ToQString(text));
    }
    int LineHeight() const override { return metrics_.height(); }

  private:
    QFontMetrics metrics_;
};

}  // namespace vg
