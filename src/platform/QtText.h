#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace vg {

// The one crossing between the program's texts and Qt's: wide text is UTF-16 as QString holds
// it, 8-bit text is UTF-8.
inline QString ToQString(std::u16string_view wide) {
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

inline QString FromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string ToUtf8(const QString& text) {
    return text.toStdString();
}

}  // namespace vg
