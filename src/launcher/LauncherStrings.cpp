/*
 * Maps a string number to a literal, so returned views stay valid.
 */
#include "launcher/LauncherStrings.h"

namespace vg {

std::string_view LauncherString(int id) {
    switch (id) {
        case kStrReaderFileName:
            return "VantrelGuide";
        default:
            return {};
    }
}

}  // namespace vg
