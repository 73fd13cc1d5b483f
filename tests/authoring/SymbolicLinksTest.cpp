/*
 * Checks the translation between symbolic references such as {@T1_03:3} and link addresses such as
 * L1a0003. The tests share one small table of targets and cover expansion, the messages for bad
 * references, and the way back. The last test also expands each symbolized text again, which must
 * restore the original exactly.
 */
#include <gtest/gtest.h>

#include "authoring/SymbolicLinks.h"

namespace vg {
namespace {

LinkTargets Targets() {
    LinkTargets targets;
    // An address has two hex digits for the table field and four for the record. Field 300 is
    // added on purpose, because it does not fit in two digits.
    targets.Add("Credits", 1);
    targets.Add("T1_03", 0x1a);
    targets.Add("Far", 300);
    return targets;
}

TEST(SymbolicLinks, ReferencesExpandToLinkAddresses) {
    // Record 300 is 012c in hex, so with field 1a it gives L1a012c. A reference without a record
    // means record 0, and a part after # is carried over unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"{@Credits}", "L010000"},
        {"see {@T1_03:300} and {@T1_03:2#0}", "see L1a012c and L1a0002#0"},
        {"<A HREF='{@T1_03:0#notes}'>x</A>", "<A HREF='L1a0000#notes'>x</A>"},
        {"a {@}b", "a {@b"},
        {"no references", "no references"},
    };
    for (auto [source, expanded] : cases)
        EXPECT_EQ(ExpandLinks(source, Targets()), expanded) << source;
}

TEST(SymbolicLinks, BadReferencesSayWhatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {"x {@Credits", "malformed link reference {@Credits"},
        {"{@Credits:}", "malformed link reference {@Credits:}"},
        {"{@Credits#}", "malformed"},
        {"{@Nowhere:1}", "no table named Nowhere"},
        {"{@T1_03:65536}", "record 65536 is above 65535"},
        {"{@Far}", "link address holds table fields up to 255 only"},
    };
    for (auto [source, message] : cases) {
        try {
            ExpandLinks(source, Targets());
            // Reached when nothing was thrown, which would otherwise let a bad reference pass
            // unnoticed.
            ADD_FAILURE() << source << " expanded";
        } catch (const LinkReferenceError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

TEST(SymbolicLinks, SymbolizingIsUndoneByExpanding) {
    // A literal {@ is escaped as {@}, so the text {@} becomes {@}} and expands back to {@ followed
    // by the closing brace.
    const std::pair<const char*, const char*> cases[] = {
        {"L1a0003", "{@T1_03:3}"},
        {"L010000", "{@Credits}"},
        {"L1a0000#2", "{@T1_03:0#2}"},
        {"x <A HREF='L1a0003#a'>y</A> <a href=\"L010000\">z</a>",
         "x <A HREF='{@T1_03:3#a}'>y</A> <a href=\"{@Credits}\">z</a>"},
        {"literal {@ and {@}", "literal {@} and {@}}"},
        // Left as they are: the home page, unknown tables, upper-case digits, text outside links.
        {"L000000", "L000000"},
        {"<A HREF='L990000'>", "<A HREF='L990000'>"},
        {"L1A0003", "L1A0003"},
        {"see L1a0003 here", "see L1a0003 here"},
        {"L1a0003#", "L1a0003#"},
    };
    for (auto [text, symbolic] : cases) {
        EXPECT_EQ(SymbolizeLinks(text, Targets()), symbolic) << text;
        EXPECT_EQ(ExpandLinks(SymbolizeLinks(text, Targets()), Targets()), text) << text;
    }
}

}  // namespace
}  // namespace vg
