/*
 * Works out from shader text alone which names a kernel can reach and which members each storage
 * block declares. Both public functions strip comments and split the code into tokens first; one
 * then follows calls through function bodies, the other reads block declarations.
 * ComputeShader::FindKernel compares the two results to drop blocks that belong to other kernels.
 * Matching is by name only, with no macros expanded and no scopes or types resolved.
 */
#include "engine/compute/KernelUsage.h"

#include <cctype>
#include <deque>

namespace engine {
namespace {

// Digits cannot start an identifier, so `3u` becomes the one-character token `3` and the
// identifier `u`.
bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string StripComments(std::string_view code) {
    std::string out;
    out.reserve(code.size());
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '/' && i + 1 < code.size() && code[i + 1] == '/') {
            while (i < code.size() && code[i] != '\n') ++i;
            // The scan stopped on the newline, which the outer loop steps over, so it is put back
            // here.
            out += '\n';
        } else if (code[i] == '/' && i + 1 < code.size() && code[i + 1] == '*') {
            i += 2;
            while (i + 1 < code.size() && !(code[i] == '*' && code[i + 1] == '/')) ++i;
            ++i;
            out += ' ';
        } else {
            out += code[i];
        }
    }
    return out;
}

struct Token {
    std::string text; // an identifier, or one punctuation character
    bool identifier = false;
};

std::vector<Token> Tokens(const std::string& code) {
    std::vector<Token> out;
    for (std::size_t i = 0; i < code.size();) {
        if (IdentStart(code[i])) {
            std::size_t end = i;
            while (end < code.size() && IdentChar(code[end])) ++end;
            out.push_back({code.substr(i, end - i), true});
            i = end;
        } else if (std::isspace(static_cast<unsigned char>(code[i]))) {
            ++i;
        } else {
            out.push_back({std::string(1, code[i]), false});
            ++i;
        }
    }
    return out;
}

// Function name -> the tokens of its body, for functions defined at the top level.
std::map<std::string, std::vector<Token>> FunctionBodies(const std::vector<Token>& t) {
    std::map<std::string, std::vector<Token>> out;
    int depth = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // A top-level brace right after `)` opens a function body. Structs and blocks have a name
        // before the brace, so they only change the depth.
        if (t[i].text == "{" && depth == 0 && i > 0 && t[i - 1].text == ")") {
            // Walk back over the parameter list to the name before "(".
            std::size_t j = i - 1;
            // The walk starts on the closing `)`, which raises this to 1; it returns to 0 at the
            // matching `(`, past any nested pairs.
            int parens = 0;
            for (; j > 0; --j) {
                if (t[j].text == ")") ++parens;
                else if (t[j].text == "(" && --parens == 0) break;
            }
            const bool named = j > 0 && t[j - 1].identifier;
            // Ends one past the matching `}`, or at the end of the tokens if the braces never
            // close, so the stored body includes both braces.
            std::size_t end = i + 1;
            for (int d = 1; end < t.size() && d > 0; ++end) {
                if (t[end].text == "{") ++d;
                else if (t[end].text == "}") --d;
            }
            if (named) out[t[j - 1].text] = std::vector<Token>(t.begin() + std::ptrdiff_t(i), t.begin() + std::ptrdiff_t(end));
            // Resumes after the body. Its braces were counted here, so the depth stays at 0.
            i = end - 1;
            continue;
        }
        if (t[i].text == "{") ++depth;
        else if (t[i].text == "}") --depth;
    }
    return out;
}

} // namespace

// Walks the calls breadth first from the kernel and collects every identifier in the bodies it
// reaches, local names and types included. A kernel with no body in the code gives an empty set.
std::set<std::string> ReachableIdentifiers(std::string_view code, std::string_view kernel) {
    const std::vector<Token> tokens = Tokens(StripComments(code));
    const auto bodies = FunctionBodies(tokens);
    std::set<std::string> seen;
    std::set<std::string> visited;
    std::deque<std::string> queue{std::string(kernel)};
    while (!queue.empty()) {
        const std::string f = queue.front();
        queue.pop_front();
        // Visits each function once, so shared helpers are not scanned again and a call cycle
        // still ends.
        if (!visited.insert(f).second) continue;
        const auto found = bodies.find(f);
        if (found == bodies.end()) continue;
        for (const Token& t : found->second) {
            if (!t.identifier) continue;
            seen.insert(t.text);
            // Any mention of a defined function's name counts as a call, without looking for a
            // parenthesis.
            if (bodies.count(t.text)) queue.push_back(t.text);
        }
    }
    return seen;
}

// For `buffer Grid { uint total; vec4 cells[]; }` the result maps Grid to total and cells.
std::map<std::string, std::vector<std::string>> StorageBlockMembers(std::string_view code) {
    const std::vector<Token> t = Tokens(StripComments(code));
    std::map<std::string, std::vector<std::string>> out;
    for (std::size_t i = 0; i + 2 < t.size(); ++i) {
        if (t[i].text != "buffer" || !t[i + 1].identifier || t[i + 2].text != "{") continue;
        // Creates the entry even if no member follows; FindKernel treats an empty list as a block
        // in use.
        std::vector<std::string>& members = out[t[i + 1].text];
        // Each declaration ends at ";"; its name is the last identifier before any "[".
        std::string last;
        // Set between brackets so that a named size, as in `cells[MAX]`, does not replace `cells`
        // as the last identifier.
        bool inArray = false;
        for (std::size_t j = i + 3; j < t.size() && t[j].text != "}"; ++j) {
            if (t[j].text == ";") {
                if (!last.empty()) members.push_back(last);
                last.clear();
                inArray = false;
            } else if (t[j].text == "[") {
                inArray = true;
            } else if (t[j].text == "]") {
                inArray = false;
            } else if (t[j].identifier && !inArray) {
                // Later identifiers overwrite qualifiers and the type, so `vec4 cells` leaves
                // `cells` when the semicolon comes.
                last = t[j].text;
            }
        }
    }
    return out;
}

} // namespace engine
