// The distribution kernels' source, read as text: rules a compiler does not check.
#include "board/DefaultBoard.h"
#include "engine/compute/ComputeShader.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace game;

namespace {

std::string WithoutComments(const std::string& code) {
    return std::regex_replace(code, std::regex("//[^\n]*"), "");
}

// The end of the operand that starts at `from`: a closing bracket of the enclosing group, or a
// `;`, `,`, `?`, `:`, `&&` or `||` outside any bracket.
std::size_t OperandEnd(const std::string& code, std::size_t from) {
    int depth = 0;
    for (std::size_t i = from; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '(' || c == '[') ++depth;
        if (c == ')' || c == ']') {
            if (depth == 0) return i;
            --depth;
        }
        if (depth == 0) {
            if (c == ';' || c == ',' || c == '?' || c == ':' || c == '{') return i;
            if (code.compare(i, 2, "&&") == 0 || code.compare(i, 2, "||") == 0) return i;
        }
    }
    return code.size();
}

// Functions whose body reads an array: directly (an index) or through another such function.
std::set<std::string> LoadingFunctions(const std::string& code) {
    struct Function {
        std::string name;
        std::string body;
    };
    std::vector<Function> functions;
    const std::regex head(R"(\b\w+\s+(\w+)\s*\([^()]*\)\s*\{)");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), head); it != std::sregex_iterator(); ++it) {
        const std::size_t open = std::size_t(it->position(0) + it->length(0));
        int depth = 1;
        std::size_t end = open;
        while (end < code.size() && depth > 0) {
            if (code[end] == '{') ++depth;
            if (code[end] == '}') --depth;
            ++end;
        }
        functions.push_back({(*it)[1].str(), code.substr(open, end - open)});
    }
    std::set<std::string> loading;
    for (bool grew = true; grew;) {
        grew = false;
        for (const Function& f : functions) {
            if (loading.count(f.name)) continue;
            bool loads = std::regex_search(f.body, std::regex(R"(\w\s*\[)"));
            for (const std::string& other : loading)
                loads = loads || std::regex_search(f.body, std::regex("\\b" + other + "\\s*\\("));
            if (loads) grew = loading.insert(f.name).second;
        }
    }
    return loading;
}

// Every right operand of && or || that reads an array, with a little context.
std::vector<std::string> LoadsBehindShortCircuits(const std::string& source) {
    const std::string code = WithoutComments(source);
    const std::set<std::string> loading = LoadingFunctions(code);
    std::vector<std::string> found;
    for (std::size_t at = 0; (at = code.find_first_of("&|", at)) != std::string::npos; at += 2) {
        if (at + 1 >= code.size() || code[at + 1] != code[at]) {
            --at; // a single & or |: look on from the next character
            continue;
        }
        const std::size_t from = at + 2;
        const std::string operand = code.substr(from, OperandEnd(code, from) - from);
        bool loads = std::regex_search(operand, std::regex(R"(\w\s*\[)"));
        for (const std::string& f : loading) loads = loads || std::regex_search(operand, std::regex("\\b" + f + "\\s*\\("));
        if (loads) found.push_back(code.substr(at > 40 ? at - 40 : 0, 40) + code.substr(at, 2) + operand);
    }
    return found;
}

} // namespace

// Compilers may evaluate both sides of && and || when the right one has no side effects, so a
// guard in front of a load on the same line does not keep it in bounds.
TEST(DistributionKernelSource, NoKernelReadsAnArrayBehindAShortCircuitGuard) {
    const auto source = engine::Resources::Load<engine::ComputeShaderSource>(DefaultBoard::DistributionShaderResourcePath);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(LoadsBehindShortCircuits(source->code), std::vector<std::string>{});
}

TEST(DistributionKernelSource, TheCheckSeesLoadsThroughIndexesAndFunctions) {
    const std::string free = "bool Free(int c) { return owners[c] < 0; }\n";
    const struct {
        std::string code;
        std::size_t loads;
    } cases[] = {
        {"void A() { if (i < 4u && counts[i] != 0) x = 1; }", 1},
        {"void A() { if (i < 4u) { if (counts[i] != 0) x = 1; } }", 0},
        {free + "void B() { bool l = (x > 0 && Free(c - 1)); }", 1},
        {free + "void B() { bool l = (x > 0 && Free(c - 1)) || (y > 0 && Free(c)); }", 3},
        {free + "void B() { bool l = false; if (x > 0) l = Free(c - 1); if (!l && y > 0) l = Free(c); }", 0},
        {"void C() { for (int b = 0; b < 32 && first + b < n; ++b) y |= stones[first + b]; }", 0},
    };
    for (const auto& row : cases) EXPECT_EQ(LoadsBehindShortCircuits(row.code).size(), row.loads) << row.code;
}
