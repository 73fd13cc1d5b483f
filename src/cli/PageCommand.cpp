/*
 * Prints the page a link leads to, with the page directory built first because ComposeLinkedPage
 * is handed it.
 */
#include "cli/PageCommand.h"

#include <ostream>

#include "pages/PageDirectory.h"
#include "pages/PageText.h"

namespace vg {

int RunPage(ContentDatabase& database, CommandContext& context) {
    const std::string& link = context.args.at(0);
    // An L and six digits make 7 characters; a longer text goes on to ComposeLinkedPage, which may
    // still return no page.
    if (link.size() < 7) {
        context.err << "vgtool: \"" << link
                    << "\" is not a link address (L + 6 hex digits, e.g. L000000)\n";
        return kExitUsage;
    }
    PageDirectory pages;
    pages.Build(database);
    std::optional<ComposedPage> page = ComposeLinkedPage(database, pages, link);
    if (!page) {
        context.err << "not shown as an HTML page\n";
        return kExitNotHtml;
    }
    context.out << page->title << '\n' << page->html << '\n';
    return kExitOk;
}

}  // namespace vg
