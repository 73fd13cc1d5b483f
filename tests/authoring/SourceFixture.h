#pragma once

#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace vg::test {

// A small, valid handbook source in a temporary directory: an inline plain-text page whose text
// lies in a file, a two-level table page in a page file of its own, and a figure page. Tests
// edit its files to make bad sources.
class SourceFixture {
  public:
    SourceFixture();

    const std::filesystem::path& Path() const { return dir_.Path(); }
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;
    // Replaces the one occurrence of `from` in the file; fails the test when it is not there.
    void Replace(const std::string& name, const std::string& from, const std::string& to) const;

  private:
    TempDir dir_;
};

// The bytes of one of the sample handbook's figure files.
std::string SampleFigure(const std::string& name);
// The bytes of a small PNG figure of the sample handbook.
std::string SamplePicture();

}  // namespace vg::test
