#pragma once

namespace vg {

class Registry;

// Registry keys of the previous edition and of this one; each holds the value "InstallDir".
inline constexpr const char* kPreviousEditionKey = "SOFTWARE\\Apps\\ZELMOR Vantrel Guide 2005";
inline constexpr const char* kThisEditionKey = "SOFTWARE\\Apps\\ZELMOR Vg06";

// Copies the previous edition's notes files into this edition's installation directory, each
// only when this edition has no such file yet. Fails silently at any step.
void CarryNotesOver(const Registry& registry);

}  // namespace vg
