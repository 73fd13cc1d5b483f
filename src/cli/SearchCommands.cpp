#include "cli/SearchCommands.h"

#include <ostream>

#include "cli/TextEscapes.h"
#include "database/ContentDatabase.h"
#include "pages/PageDirectory.h"
#include "search/ContentFingerprint.h"
#include "search/HandbookDocuments.h"
#include "search/IndexLocation.h"
#include "search/NotesIndex.h"
#include "search/Searcher.h"
#include "userdata/NoteList.h"

namespace vg {

namespace {

constexpr std::size_t kDefaultLimit = 20;

struct SearchOptions {
    std::string query;
    std::size_t limit = kDefaultLimit;
    std::optional<std::filesystem::path> notes;
};

std::optional<SearchOptions> ParseSearchOptions(CommandContext& context) {
    SearchOptions options;
    bool haveQuery = false;
    for (std::size_t at = 0; at < context.args.size(); ++at) {
        const std::string& arg = context.args[at];
        if (arg == "--limit" && at + 1 < context.args.size()) {
            const std::optional<long long> limit = ParseInteger(context.args[++at]);
            if (!limit || *limit < 1 || *limit > 10000) {
                context.err << "vgtool: --limit needs a number from 1 to 10000\n";
                return std::nullopt;
            }
            options.limit = static_cast<std::size_t>(*limit);
        } else if (arg == "--notes" && at + 1 < context.args.size()) {
            options.notes = context.args[++at];
        } else if (!haveQuery) {
            options.query = arg;
            haveQuery = true;
        } else {
            context.err << "Usage: vgtool search QUERY [--limit N] [--notes DIR]\n";
            return std::nullopt;
        }
    }
    if (!haveQuery) {
        context.err << "Usage: vgtool search QUERY [--limit N] [--notes DIR]\n";
        return std::nullopt;
    }
    return options;
}

// The handbook's index: the shipped or cached one, else one built into the cache now.
std::unique_ptr<SearchIndex> HandbookIndex(ContentDatabase& database, CommandContext& context) {
    const std::filesystem::path content = ResolveContentDirectory(context.contentOption);
    const std::string fingerprint = ContentFingerprint(content);
    if (std::unique_ptr<SearchIndex> index = OpenHandbookIndex(content, fingerprint)) return index;
    const std::filesystem::path cache = CachedIndexDirectory(fingerprint);
    if (!BuildIndexInPlace(database, cache, fingerprint)) {
        context.err << "vgtool: cannot write the search index into " << cache.string() << '\n';
        return nullptr;
    }
    return SearchIndex::Open(cache, fingerprint);
}

}  // namespace

int RunSearchIndex(ContentDatabase& database, CommandContext& context) {
    const std::filesystem::path content = ResolveContentDirectory(context.contentOption);
    const std::filesystem::path out =
        context.args.empty() ? content : std::filesystem::path(context.args[0]);
    const std::filesystem::path target = ShippedIndexDirectory(out);
    const std::string fingerprint = ContentFingerprint(content);
    const std::optional<IndexSummary> summary = BuildIndexInPlace(database, target, fingerprint);
    if (!summary) {
        context.err << "vgtool: cannot write the search index into " << target.string() << '\n';
        return kExitFailure;
    }
    std::uintmax_t size = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(target, error))
        if (entry.is_regular_file(error)) size += entry.file_size(error);
    context.out << target.string() << ": " << summary->documents << " places, "
                << summary->textBytes << " bytes of text, index " << size << " bytes\n";
    return kExitOk;
}

int RunSearch(ContentDatabase& database, CommandContext& context) {
    const std::optional<SearchOptions> options = ParseSearchOptions(context);
    if (!options) return kExitUsage;
    std::unique_ptr<SearchIndex> index = HandbookIndex(database, context);
    if (!index) return kExitFailure;

    HandbookDocuments documents(database);
    Searcher searcher;
    searcher.SetHandbook(index.get(),
                         [&](const DocumentPlace& place) { return documents.Compose(place); });
    NotesIndex notes;
    if (options->notes) {
        NoteList list(*options->notes, LocalStoreFileSystem(), RecordStore::Access::ReadOnly);
        if (list.Store().Failed()) {
            context.err << "vgtool: no notes store (notes.vsi, notes.vsd) in "
                        << options->notes->string() << '\n';
            return kExitFailure;
        }
        PageDirectory pages;
        pages.Build(database);
        notes.Update(NoteDocuments(list, pages.Find(PageDirectory::kNotes).value_or(-1) + 1));
        searcher.SetNotes(&notes);
    }

    const SearchAnswer answer = searcher.Search({options->query, false}, options->limit);
    if (answer.failed) {
        context.err << "vgtool: the search index in " << index->Directory().string()
                    << " is damaged; build it again with vgtool search-index\n";
        return kExitFailure;
    }
    int rank = 0;
    for (const SearchHit& hit : answer.hits)
        context.out << ++rank << '\t' << hit.link << '\t' << EscapeField(hit.title) << '\t'
                    << EscapeField(Bracketed(hit.snippet)) << '\n';
    if (!answer.hits.empty()) return kExitOk;
    if (!answer.suggestion.empty()) context.out << "suggestion\t" << answer.suggestion << '\n';
    return kExitFailure;
}

}  // namespace vg
