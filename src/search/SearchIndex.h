#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace Xapian {
class Database;
}

namespace vg {

// A handbook's index opened for searching. (Xapian's headers stay out of this one: they clash
// with Qt's keywords in the reader's code.)
class SearchIndex {
  public:
    // The index in `directory` when it opens, is of this program's form, is whole and was made
    // for the content of `fingerprint`; nothing otherwise (missing, damaged, cut short or made
    // for another handbook), so that it is built again rather than trusted.
    static std::unique_ptr<SearchIndex> Open(const std::filesystem::path& directory,
                                             std::string_view fingerprint);

    ~SearchIndex();
    const Xapian::Database& Database() const { return *database_; }
    const std::filesystem::path& Directory() const { return directory_; }
    std::uint64_t TextBytes() const { return textBytes_; }

  private:
    SearchIndex(std::unique_ptr<Xapian::Database> database, std::filesystem::path directory,
                std::uint64_t textBytes);

    std::unique_ptr<Xapian::Database> database_;
    std::filesystem::path directory_;
    std::uint64_t textBytes_ = 0;
};

}  // namespace vg
