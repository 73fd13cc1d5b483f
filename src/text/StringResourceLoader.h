#pragma once

#include <string>

namespace vg {

// Fetches message texts from the string table, as wide text for the window system.
class StringResourceLoader {
  public:
    static constexpr int kCapacity = 512;  // wide characters, terminator included

    virtual ~StringResourceLoader() = default;

    // String resource n, at most 511 characters; empty when the table has no such string.
    const std::u16string& LoadString(int id);

  private:
    std::u16string buffer_;
};

}  // namespace vg
