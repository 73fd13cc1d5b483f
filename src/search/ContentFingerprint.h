#pragma once

#include <filesystem>
#include <string>

namespace vg {

// What tells one edition of a handbook's content files from another: the sizes of Struct.pdb,
// Data.pdb and Strings.pdb and a checksum of their bytes, as one word fit to name a directory
// ("SIZE-SIZE-SIZE-CHECKSUM"); empty when a file cannot be read.
std::string ContentFingerprint(const std::filesystem::path& contentDirectory);

}  // namespace vg
