#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "userdata/RecordStore.h"

namespace vg {

// A list of the user's own items kept one record per row in a record store of the user's
// directory ("<name>.vsi" / "<name>.vsd"): row i is always record i. The store is compacted as
// the list goes, at the end of the run, when it can be changed; a store found damaged is
// compacted only once its files are kept aside (see `RecordStore`).
class UserRecordList {
  public:
    // The directory is created when it is missing. A list opened read-only changes no file.
    UserRecordList(const std::filesystem::path& directory, std::string_view name,
                   StoreFileSystem& files,
                   RecordStore::Access access = RecordStore::Access::ReadWrite);
    virtual ~UserRecordList();
    UserRecordList(const UserRecordList&) = delete;
    UserRecordList& operator=(const UserRecordList&) = delete;

    int RecordCount() const { return store_->RecordCount(); }
    const RecordStore& Store() const { return *store_; }
    // What the user must be told about the list's files as it opened (see
    // `StoreConditionMessage`); empty when nothing.
    std::string ConditionMessage() const;

    // Deletes every checked row, from the last to the first so that the rows still to be
    // visited keep their numbers. Returns the rows deleted, in that order.
    std::vector<int> DeleteChecked(const std::function<bool(int row)>& isChecked);

  protected:
    RecordStore& store() { return *store_; }
    // Bytes [from, to) of the record (`to` = 0: to its end), cut to the record, so that a
    // damaged length field inside it never asks for more than is there; empty when unreadable.
    std::string ReadBytes(int index, std::uint32_t from, std::uint32_t to = 0) const;

  private:
    // The store's name, which is also the word the user knows its items by.
    std::string name_;
    std::unique_ptr<RecordStore> store_;
};

// The first bytes of a UTF-8 text, at most `limit`, never ending inside a character.
std::string_view CutToBytes(std::string_view text, std::size_t limit);

}  // namespace vg
