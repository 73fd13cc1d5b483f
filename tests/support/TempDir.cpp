/*
 * Creates a uniquely named directory and deletes it with its contents at the end of the object's
 * life.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace vg::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vgtest-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace vg::test
