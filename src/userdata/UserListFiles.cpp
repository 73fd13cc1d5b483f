#include "userdata/UserListFiles.h"

#include <string>
#include <system_error>

#include "userdata/BookmarkList.h"
#include "userdata/NoteList.h"

namespace vg {

bool HoldsUserLists(const std::filesystem::path& directory) {
    std::error_code error;
    for (const char* name : {BookmarkList::kStoreName, NoteList::kStoreName})
        for (const char* extension : {kRecordIndexExtension, kRecordDataExtension})
            if (std::filesystem::exists(directory / (std::string(name) + extension), error))
                return true;
    return false;
}

}  // namespace vg
