#include "authoring/RedirectChecks.h"

#include <algorithm>

#include "authoring/CheckContext.h"
#include "database/IndexLayout.h"
#include "database/PageKind.h"
#include "pages/PageDirectory.h"
#include "pages/PageRoute.h"
#include "text/LinkAddress.h"

namespace vg {

namespace {

constexpr int kLastRecord = 0xFFFF;

bool SamePlace(const PlaceRequest& a, const PlaceRequest& b) {
    return a.tableField == b.tableField && a.FirstRecord() == b.FirstRecord();
}

std::string Address(const PlaceRequest& place) {
    return MakeLinkAddress(place.tableField, place.FirstRecord());
}

class RedirectCheck {
  public:
    explicit RedirectCheck(CheckContext& context)
        : context_(context), router_(context.Database(), pages_) {
        pages_.Build(context.Database());
    }

    void Run() {
        for (const CheckedPage& page : context_.Pages()) {
            if (page.kind != kTablePage) continue;
            for (int table : page.tables) {
                const int rows =
                    std::min(static_cast<int>(context_.Reader(table).RowCount()), kLastRecord);
                for (int row = 0; row < rows; ++row)
                    Follow(table, row, -1, {table + 1, {static_cast<std::uint16_t>(row + 1)}, {}});
            }
        }
        CheckIndexEntries();
    }

  private:
    void CheckIndexEntries() {
        const int index = context_.Find(PageDirectory::kIndex);
        if (index < 0 || context_.Table(index).kind != kIndexPage) return;
        const TableReader& entries = context_.Reader(index);
        for (int row = 0; row < static_cast<int>(entries.RowCount()); ++row) {
            if (IndexEntryTarget(context_.Database(), entries, row).tableField == index + 1) {
                context_.Report(index, row, kIndexTarget,
                                "the index entry leads back into the index, not to a page");
                continue;
            }
            const auto key = context_.Number(index, row, kIndexEntryKey);
            if (key && *key > 0 && *key <= kLastRecord)
                Follow(index, row, -1, {index + 1, {static_cast<std::uint16_t>(*key)}, {}});
        }
    }

    // Follows the place's redirections as the reader does, and reports where they do not end.
    void Follow(int table, int row, int column, const PlaceRequest& start) {
        std::vector<PlaceRequest> chain{start};
        for (int step = 0; step <= kMaxRedirects; ++step) {
            const PageRoute route =
                router_.Resolve(chain.back().tableField, 1, chain.back().FirstRecord());
            if (route.kind != RouteKind::Redirect) return;
            const bool circle = std::ranges::any_of(
                chain, [&](const PlaceRequest& place) { return SamePlace(place, route.redirect); });
            chain.push_back(route.redirect);
            if (circle) {
                context_.Report(table, row, column,
                                chain.size() == 2
                                    ? "the entry leads to itself (" + Address(start) + ")"
                                    : "the entry leads round a circle: " + Chain(chain));
                return;
            }
        }
        context_.Report(table, row, column,
                        "the entry leads on more than " + std::to_string(kMaxRedirects) +
                            " times (" + Chain(chain) +
                            "); the reader stops there and shows nothing");
    }

    static std::string Chain(const std::vector<PlaceRequest>& chain) {
        std::string text;
        for (const PlaceRequest& place : chain)
            text += (text.empty() ? "" : " -> ") + Address(place);
        return text;
    }

    CheckContext& context_;
    PageDirectory pages_;
    PageRouter router_;
};

}  // namespace

void CheckRedirects(CheckContext& context) {
    RedirectCheck(context).Run();
}

}  // namespace vg
