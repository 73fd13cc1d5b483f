#include "userdata/StoreMessage.h"

namespace vg {

namespace {
std::string JoinNames(const std::vector<std::filesystem::path>& paths) {
    std::string names;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i > 0) names += i + 1 == paths.size() ? " and " : ", ";
        names += paths[i].filename().string();
    }
    return names;
}
}  // namespace

std::string StoreConditionMessage(const RecordStore& store, std::string_view items) {
    const std::string what(items);
    std::string directory = store.IndexPath().parent_path().string();
    if (directory.empty()) directory = ".";
    const std::string unchangeable = ", but none can be added, changed or deleted.";
    if (!store.Damage().Any()) {
        if (!store.Locked()) return {};
        return "Your " + what + " in " + directory + " cannot be changed: they are shown" +
               unchangeable;
    }
    const std::string readable = "the " + what + " that could be read are shown";
    if (!store.DamageCopies().empty()) {
        std::string text = "Your " + what + " were damaged. Their files were kept, unchanged, as " +
                           JoinNames(store.DamageCopies()) + " in " + directory + ".";
        if (store.Changeable())
            return text + " The " + what + " that could be read are shown, and the " + what +
                   " are kept as usual from now on.";
        return text + " They could not be repaired: " + readable + unchangeable;
    }
    if (store.Locked() || store.OpenedReadOnly())
        return "Your " + what + " in " + directory + " are damaged and cannot be changed: " +
               readable + ".";
    return "Your " + what + " in " + directory +
           " are damaged, and their files could not be copied, so they are left as they are: " +
           readable + unchangeable;
}

}  // namespace vg
