#pragma once

#include <filesystem>

namespace vg {

class Registry;

// Registry keys of the previous edition and of this one; each holds the value "InstallDir".
inline constexpr const char* kPreviousEditionKey = "SOFTWARE\\Apps\\ZELMOR Vantrel Guide 2005";
inline constexpr const char* kThisEditionKey = "SOFTWARE\\Apps\\ZELMOR Vg06";

// Copies the previous edition's notes, the pair of files in its installation directory, into
// `noteDirectory`, where this edition keeps its notes, only when this edition has no notes of
// its own there: a pair is never mixed from the files of two editions. Fails silently at any
// step.
void CarryNotesOver(const Registry& registry, const std::filesystem::path& noteDirectory);

}  // namespace vg
