#pragma once

#include <xapian.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace vg {

// A handbook's index opened for searching.
class SearchIndex {
  public:
    // The index in `directory` when it opens, is of this program's form, is whole and was made
    // for the content of `fingerprint`; nothing otherwise (missing, damaged, cut short or made
    // for another handbook), so that it is built again rather than trusted.
    static std::unique_ptr<SearchIndex> Open(const std::filesystem::path& directory,
                                             std::string_view fingerprint);

    const Xapian::Database& Database() const { return database_; }
    const std::filesystem::path& Directory() const { return directory_; }
    std::uint64_t TextBytes() const { return textBytes_; }

  private:
    SearchIndex(Xapian::Database database, std::filesystem::path directory,
                std::uint64_t textBytes);

    Xapian::Database database_;
    std::filesystem::path directory_;
    std::uint64_t textBytes_ = 0;
};

}  // namespace vg
