#include <gtest/gtest.h>

#include <QWidget>

#include "views/common/PopupView.h"
#include "views/common/SharedFonts.h"

namespace vg {
namespace {

// A box placed by ComputeRect is exactly its widest line plus the margins wide: the text must
// wrap there as it was measured, or its last line falls below the box.
TEST(PopupView, DrawsTheLinesItsRectangleWasMeasuredFor) {
    QWidget owner;
    owner.resize(240, 268);
    const QFont font = MakeCellFont(16);
    PopupView popup(&owner, font);
    const QString texts[] = {
        QStringLiteral("Gram-positive, S. aureus (MRSA) / Penicillins, Penicillin G\n0"),
        QStringLiteral("Beta-lactams, Penicillins, Pen G / Gram-positive, Strep\nd0o1"),
        QStringLiteral("Cephalosporins:"),
    };
    for (const QString& text : texts) {
        popup.SetText(text);
        popup.SetMargins(3, 1);
        popup.SetLineHeight(16);
        const PixelRect rect = popup.ComputeRect({0, 0, 227, 231}, {2, 51, 70, 69}, text);
        popup.SetRect(rect);
        popup.Show(1);
        const auto lines = popup.ShownLines();
        EXPECT_EQ(static_cast<int>(lines.size()) * 18, popup.height()) << text.toStdString();
        EXPECT_EQ(QString::fromStdU16String(lines.back()), text.section('\n', -1))
            << text.toStdString();
    }
}

}  // namespace
}  // namespace vg
