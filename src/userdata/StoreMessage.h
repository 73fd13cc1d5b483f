#pragma once

#include <string>
#include <string_view>

#include "userdata/RecordStore.h"

namespace vg {

// What the user must be told about a store of theirs once it is open, one paragraph of UTF-8:
// that it was damaged and under which names its files were kept, or that it cannot be changed.
// Empty when there is nothing to tell. `items` names what the store holds ("notes").
std::string StoreConditionMessage(const RecordStore& store, std::string_view items);

}  // namespace vg
