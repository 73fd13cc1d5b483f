#pragma once

#include <filesystem>

#include "authoring/HandbookModel.h"

namespace vg {

// Writes a handbook as a source directory that ReadHandbookSource reads back to the same
// handbook, so that packing it gives the same content files byte for byte: handbook.json, one
// file per page under pages/, long texts under texts/ and the figures under their names.
// Link addresses become symbolic links, the index's table fields and the figure tables' figure
// numbers become references, and only the unique ids that derivation would not give are written.
// `directory` must not exist or be empty; the source is written beside it and renamed into
// place, so a failure leaves nothing behind. Throws std::runtime_error.
void WriteHandbookSource(const HandbookModel& handbook, const std::filesystem::path& directory);

}  // namespace vg
