#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vg::test {

// Holds every #include of the sources under `sourceRoot` to the folder table in
// `sourceRoot`/layers.txt: a folder may include only itself and the folders it builds on, in
// turn; a "[no Qt]" folder no Qt header; every include of a project header names its folder; and
// a folder builds only on folders of earlier lines, so the table has no cycles. Returns one line
// per problem, "file:line: what is wrong"; none when all is well.
std::vector<std::string> CheckIncludeRules(const std::filesystem::path& sourceRoot);

}  // namespace vg::test
