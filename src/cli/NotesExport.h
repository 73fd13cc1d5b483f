#pragma once

#include <string>
#include <vector>

#include "userdata/NoteList.h"

namespace vg {

// The notes as a UTF-8 HTML page titled "Notes": each note's title as a heading and its text as
// a paragraph, its line breaks kept; every title and text escaped.
std::string NotesAsHtml(const std::vector<Note>& notes);

// The notes as plain text: each note's title on a line, its text, then an empty line.
std::string NotesAsText(const std::vector<Note>& notes);

}  // namespace vg
