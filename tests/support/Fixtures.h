#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include "authoring/HandbookModel.h"

namespace vg::test {

// A table of the given columns ("UInt16", "Text", ...) with labels "c0", "c1", ...
TableModel MakeTable(const std::string& name, std::initializer_list<int> types,
                     std::vector<std::vector<CellValue>> rows = {});

CellValue Num(std::int64_t n);
CellValue Txt(const std::string& text);

// Writes the three content files of the handbook into the directory.
void WriteHandbook(const HandbookModel& handbook, const std::filesystem::path& directory);

// A small handbook with a content page, a two-level page, a key page and unique ids.
HandbookModel DemoHandbook();

}  // namespace vg::test
