#include "cli/PepCommand.h"

#include <ostream>

#include "database/ContentDatabase.h"
#include "database/DecisionToolLayout.h"
#include "database/PageKind.h"
#include "models/PepDecision.h"

namespace vg {

int RunPep(ContentDatabase& database, CommandContext& context) {
    const int table = ResolveTable(database, context, context.args.at(0));
    if (table < 0) return kExitFailure;
    if (database.PageKind(table) != kPepPage) {
        context.err << "vgtool: table " << context.args[0] << " is not on a decision tool page\n";
        return kExitNotHtml;
    }
    PepDecision pep(database);
    pep.Load(table);
    const std::vector<std::string> taps(context.args.begin() + 1, context.args.end());
    if (!taps.empty() && taps[0] == "--codes") {
        if (taps.size() - 1 != kDecisionToolQuestions) {
            context.err << "vgtool: --codes takes " << kDecisionToolQuestions
                        << " answer codes, one for each question\n";
            return kExitUsage;
        }
        std::vector<int> codes;
        for (std::size_t i = 1; i < taps.size(); ++i) {
            const std::optional<long long> code = ParseInteger(taps[i]);
            if (!code || *code < 0 || *code > 0xFFFF) {
                context.err << "vgtool: an answer code is a number from 0 to 65535, not \""
                            << taps[i] << "\"\n";
                return kExitUsage;
            }
            codes.push_back(static_cast<int>(*code));
        }
        const std::optional<std::string> recommendation = pep.Recommendation(codes);
        if (!recommendation) {
            context.err << "no recommendation for these codes\n";
            return kExitFailure;
        }
        context.out << *recommendation << '\n';
        return kExitOk;
    }
    for (const std::string& tap : taps) {
        if (tap == "new") {
            pep.NewEvaluation();
        } else if (const std::optional<int> code = PepDecision::CodeOf(tap)) {
            pep.Compose(*code);
        } else {
            // The reader follows such a link out of the tool; the tool's page stays.
            context.err << "follows the link " << tap << '\n';
        }
    }
    context.out << pep.Title() << '\n' << pep.Page() << '\n';
    return kExitOk;
}

}  // namespace vg
