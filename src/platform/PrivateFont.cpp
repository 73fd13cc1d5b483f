/*
 * Registers a font file with Qt and makes the fixed face name an alias for the family found in it,
 * keeping the font's id so that it can be removed again.
 */
#include "platform/PrivateFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace vg {

bool PrivateFont::Add(const std::filesystem::path& file) {
    const QString face = QString::fromLatin1(kFaceName);
    id_ = QFontDatabase::addApplicationFont(QString::fromStdString(file.string()));
    const QStringList families =
        id_ >= 0 ? QFontDatabase::applicationFontFamilies(id_) : QStringList();
    family_ = families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.first();
    // Inserting only appends to an existing list, so an earlier family would otherwise keep
    // precedence.
    QFont::removeSubstitutions(face);
    QFont::insertSubstitutions(
        face, {family_, QStringLiteral("DejaVu Sans"), QStringLiteral("sans-serif")});
    return id_ >= 0;
}

bool PrivateFont::Remove() {
    if (id_ < 0) return false;
    const bool removed = QFontDatabase::removeApplicationFont(id_);
    // Makes a second call, such as the destructor's, do nothing.
    id_ = -1;
    return removed;
}

}  // namespace vg
