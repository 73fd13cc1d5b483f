#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "userdata/UserRecordList.h"

namespace vg {

// The user's bookmarks, in the order they were placed, in "bookmarks.vsi" / "bookmarks.vsd".
// A bookmark ties a title to a content location by the location's unique id, which stays the
// same across editions of the content. Record: the id (32 bits, little-endian), then the title
// (at most 255 bytes, no terminator).
class BookmarkList : public UserRecordList {
  public:
    static constexpr const char* kStoreName = "bookmarks";
    static constexpr std::size_t kIdSize = 4;
    static constexpr std::size_t kMaxTitle = 255;

    // Why a location may not be bookmarked.
    enum class Placement { Allowed, NoLocation, Exists };

    explicit BookmarkList(const std::filesystem::path& directory,
                          StoreFileSystem& files = LocalStoreFileSystem(),
                          RecordStore::Access access = RecordStore::Access::ReadWrite);

    // The location's id, or nothing for a place without one (the home page, places the content
    // does not list). An id of 0 is no id.
    Placement CanPlaceBookmark(std::optional<std::uint32_t> id) const;
    bool HasTitle(std::string_view title) const;
    // Stores a bookmark at the end; the title is cut to 255 bytes. False when nothing was stored.
    bool AddBookmark(std::uint32_t id, std::string_view title);
    std::optional<std::uint32_t> LocationId(int row) const;
    // The row's title, at most 255 bytes.
    std::string ItemText(int row) const;
};

}  // namespace vg
