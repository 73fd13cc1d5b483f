#include "search/NotesIndex.h"

#include <xapian.h>

#include "search/DocumentData.h"
#include "search/IndexFormat.h"
#include "search/IndexedFields.h"
#include "text/LinkAddress.h"
#include "userdata/NoteList.h"

namespace vg {

NotesIndex::NotesIndex()
    : database_(
          std::make_unique<Xapian::WritableDatabase>(std::string(), Xapian::DB_BACKEND_INMEMORY)) {}

NotesIndex::~NotesIndex() = default;

void NotesIndex::Update(const std::vector<SearchDocument>& notes) {
    Xapian::WritableDatabase fresh(std::string(), Xapian::DB_BACKEND_INMEMORY);
    Xapian::TermGenerator terms;
    terms.set_stemmer(EnglishStemmer());
    terms.set_stemming_strategy(Xapian::TermGenerator::STEM_ALL);
    for (const SearchDocument& note : notes) {
        Xapian::Document entry;
        terms.set_document(entry);
        // Without positions, as the handbook's words: searched together, the two must agree.
        for (const IndexedField& field : IndexedFields(note))
            terms.index_text_without_positions(
                Xapian::Utf8Iterator(field.text.data(), field.text.size()), field.weight);
        entry.set_data(EncodeDocument(note, true));
        fresh.add_document(entry);
    }
    fresh.commit();
    *database_ = fresh;
}

std::vector<SearchDocument> NoteDocuments(NoteList& notes, int notesTableField) {
    std::vector<SearchDocument> documents;
    const int count = notes.Store().RecordCount();
    for (int row = 0; row < count && row < 0xFFFF; ++row) {
        Note note = notes.EditNote(row);
        if (note.title.empty()) continue;
        const std::string link = MakeLinkAddress(notesTableField, row + 1);
        documents.push_back({{DocumentKind::Note, link, -1, row},
                             note.title,
                             note.title,
                             {std::move(note.text), {}}});
    }
    return documents;
}

}  // namespace vg
