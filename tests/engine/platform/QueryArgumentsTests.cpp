/*
 * Checks how a page's query string becomes command line arguments: name=value gives --name and the
 * value, a bare name gives a flag, and empty parts or values without a name are dropped.
 */
#include "engine/platform/QueryArguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct QueryCase {
    const char* query;
    std::vector<std::string> arguments;
};

TEST(QueryArguments, PairsBecomeOptionsAndBareNamesFlags) {
    // An empty value, as in replay=, still gives its own argument. Escapes are decoded and +
    // becomes a space, while incomplete escapes such as %4 stay as written.
    const QueryCase cases[] = {
        {"", {}},
        {"?", {}},
        {"?match=traditional&players=2&lines=9&seats=person,hard",
         {"--match", "traditional", "--players", "2", "--lines", "9", "--seats", "person,hard"}},
        {"viewer", {"--viewer"}},
        {"?viewer&demo=2", {"--viewer", "--demo", "2"}},
        {"?&&match=training&", {"--match", "training"}},
        {"?=x&replay=", {"--replay", ""}},
        {"?replay=%2Ftmp%2Fa+b.json", {"--replay", "/tmp/a b.json"}},
        {"?x=100%&y=%4", {"--x", "100%", "--y", "%4"}},
        {"?title=%E9%A2%86%E5%9C%B0", {"--title", "\xE9\xA2\x86\xE5\x9C\xB0"}},
    };
    for (const QueryCase& c : cases) EXPECT_EQ(ArgumentsFromQuery(c.query), c.arguments) << c.query;
}

TEST(QueryArguments, AProgramOutsideAPageHasNoPageArguments) { EXPECT_TRUE(PageArguments().empty()); }

} // namespace
} // namespace engine
