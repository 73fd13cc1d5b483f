/*
 * Decodes a table entry into the loader's single buffer, so each load replaces the text returned
 * before.
 */
#include "text/StringResourceLoader.h"

#include "text/StringTable.h"
#include "text/Utf8.h"

namespace vg {

const std::u16string& StringResourceLoader::LoadString(int id) {
    buffer_ = Utf8Decode(StringTableEntry(id), kCapacity - 1);
    return buffer_;
}

}  // namespace vg
