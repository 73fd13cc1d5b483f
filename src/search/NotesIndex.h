#pragma once

#include <memory>
#include <vector>

#include "search/SearchDocument.h"

namespace Xapian {
class WritableDatabase;
}

namespace vg {

class NoteList;

// The user's notes, searched beside the handbook. Notes are few and change one at a time, so
// the index lives in memory and is filled anew whenever a note is saved or deleted. (Memory
// indexes keep no spellings: suggestions come from the handbook's words.)
class NotesIndex {
  public:
    NotesIndex();
    ~NotesIndex();

    void Update(const std::vector<SearchDocument>& notes);
    const Xapian::WritableDatabase& Database() const { return *database_; }

  private:
    std::unique_ptr<Xapian::WritableDatabase> database_;
};

// Every whole note of the list as a document: note n leads to record n + 1 of the notes page
// (`notesTableField`), which opens it in the note form. The list is only read.
std::vector<SearchDocument> NoteDocuments(NoteList& notes, int notesTableField);

}  // namespace vg
