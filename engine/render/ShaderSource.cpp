/*
 * Loads shader text and prepares it for use. FromFile runs an IncludeExpander over the file,
 * recursively, to give one text without #include lines. ForStage puts a stage's opening lines in
 * front of that text for the compiler, while ParseDeclaredUniforms strips comments, splits the
 * rest into tokens and picks out the uniform statements without a compiler. Expansion throws Error
 * on any failure; the parser passes over statements it cannot use.
 */
#include "engine/render/ShaderSource.h"

#include "engine/core/Errors.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace engine {
namespace {

// Replaces comments by spaces (keeping line breaks) and blanks out preprocessor lines.
std::string StripComments(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    // True while the line has held only white space, so an indented #ifdef still counts as a
    // directive.
    bool lineStart = true;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '/' && i + 1 < in.size() && in[i + 1] == '/') {
            while (i < in.size() && in[i] != '\n') ++i;
            // The inner loop stops on the line break and the for loop then steps over it, so it is
            // written out here.
            out += '\n';
            lineStart = true;
        } else if (c == '/' && i + 1 < in.size() && in[i + 1] == '*') {
            i += 2;
            while (i + 1 < in.size() && !(in[i] == '*' && in[i + 1] == '/')) {
                if (in[i] == '\n') out += '\n';
                ++i;
            }
            ++i;
            out += ' ';
        } else if (c == '#' && lineStart) {
            // A directive runs to the end of the line (continuations are not used in our shaders).
            while (i < in.size() && in[i] != '\n') ++i;
            // With the #ifdef lines blanked, the code of both stages stays visible to the parser.
            out += '\n';
        } else {
            out += c;
            if (c == '\n') lineStart = true;
            else if (!std::isspace(static_cast<unsigned char>(c))) lineStart = false;
        }
    }
    return out;
}

bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A GLSL identifier: a letter or underscore, then letters, digits and underscores.
bool IsIdentifier(std::string_view t) {
    if (t.empty() || std::isdigit(static_cast<unsigned char>(t[0]))) return false;
    for (char c : t)
        if (!IsIdentChar(c)) return false;
    return true;
}

// The tokens are views into `text`, which must outlive them. Dots stay inside a word, so `0.5` is
// one token; `vec4[4] c;` gives vec4, [, 4, ], c and ;.
std::vector<std::string_view> Tokenise(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        } else if (IsIdentChar(text[i])) {
            std::size_t start = i;
            while (i < text.size() && (IsIdentChar(text[i]) || text[i] == '.')) ++i;
            tokens.push_back(text.substr(start, i - start));
        } else {
            tokens.push_back(text.substr(i, 1));
            ++i;
        }
    }
    return tokens;
}

bool IsQualifier(std::string_view t) {
    return t == "highp" || t == "mediump" || t == "lowp" || t == "flat" || t == "smooth" || t == "invariant";
}

} // namespace

std::vector<ShaderUniform> ParseDeclaredUniforms(std::string_view code) {
    // This has to be a named local: the tokens point into it until the function returns.
    const std::string clean = StripComments(code);
    const std::vector<std::string_view> tokens = Tokenise(clean);
    std::vector<ShaderUniform> found;
    // The first declaration of a name wins; later ones are dropped even if their type or size
    // differs.
    auto add = [&](ShaderUniform u) {
        for (const ShaderUniform& f : found)
            if (f.name == u.name) return; // both stages may declare the same uniform
        found.push_back(std::move(u));
    };

    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] != "uniform") continue;
        std::size_t j = i + 1;
        while (j < tokens.size() && IsQualifier(tokens[j])) ++j;
        if (j + 1 >= tokens.size()) break;
        if (tokens[j + 1] == "{") { // a uniform block: not fed by materials
            int depth = 0;
            // Starts on the opening brace, so depth is 1 after the first step and the matching
            // brace brings it back to 0. An unclosed block uses up the remaining tokens.
            for (j = j + 1; j < tokens.size(); ++j) {
                if (tokens[j] == "{") ++depth;
                if (tokens[j] == "}" && --depth == 0) break;
            }
            i = j;
            continue;
        }
        // Kept apart from `type`, because Other also stands for unknown type names: `samplerCube
        // sky` is still listed, as Other, while punctuation in the type's place rules the
        // statement out.
        const bool typed = IsIdentifier(tokens[j]);
        const UniformType type = UniformTypeFromName(tokens[j]);
        ++j;
        // An array type, `vec4[4] name`, sizes every declarator.
        int typeArraySize = 1;
        if (j + 2 < tokens.size() && tokens[j] == "[") {
            // from_chars leaves its output unchanged when the token does not start with a number,
            // so the size then stays 1. `vec4[4] a, b` gives both names size 4.
            std::from_chars(tokens[j + 1].data(), tokens[j + 1].data() + tokens[j + 1].size(), typeArraySize);
            if (typeArraySize < 1) typeArraySize = 1;
            while (j < tokens.size() && tokens[j] != "]") ++j;
            ++j;
        }
        // Declarators: name [N] [= initialiser], separated by commas, ended by ';'. A statement
        // whose type or a name is not an identifier declares nothing the engine can feed.
        while (j < tokens.size() && tokens[j] != ";") {
            if (!typed || !IsIdentifier(tokens[j])) {
                while (j < tokens.size() && tokens[j] != ";") ++j;
                break;
            }
            ShaderUniform u;
            u.type = type;
            u.arraySize = typeArraySize;
            u.name = std::string(tokens[j]);
            ++j;
            if (j + 2 < tokens.size() && tokens[j] == "[") {
                int n = 0;
                std::from_chars(tokens[j + 1].data(), tokens[j + 1].data() + tokens[j + 1].size(), n);
                // A size after the name replaces the one from the type, for this declarator only.
                u.arraySize = n > 0 ? n : 1;
                while (j < tokens.size() && tokens[j] != "]") ++j;
                ++j;
            }
            // Counting parentheses keeps commas inside an initialiser from ending it: `vec2 a =
            // vec2(1, 2), b;` declares a and b.
            int depth = 0;
            while (j < tokens.size() && !(depth == 0 && (tokens[j] == "," || tokens[j] == ";"))) {
                if (tokens[j] == "(") ++depth;
                if (tokens[j] == ")") --depth;
                ++j;
            }
            add(std::move(u));
            if (j < tokens.size() && tokens[j] == ",") ++j;
        }
        // Leaves i on the semicolon, which the for loop then steps over.
        i = j;
    }
    return found;
}

namespace {

// Only a failed open gives nullopt; an empty file gives an empty string. Binary mode leaves line
// endings as they are.
std::optional<std::string> ReadDiskFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces every line `#include "file"` with that file's text (found beside the including file),
// between #line directives so compiler logs keep counting the including file's lines. Each file
// is read and expanded once per load, however often it is included: its expansion does not depend
// on where it is included.
class IncludeExpander {
public:
    // Both arguments are kept as references and must outlive the expander.
    IncludeExpander(const std::string& shader, const ShaderSource::FileReader& read) : shader(shader), read(read) {}

    // Returns a reference into `expanded`. Map entries stay in place when others are added, so it
    // remains valid through later expansions, but not beyond the expander.
    const std::string& Expand(const std::filesystem::path& file, int depth) {
        // Normalising makes `Include/../a.glsl` and `a.glsl` one key. It works on the text of the
        // path alone and does not resolve symbolic links.
        const std::filesystem::path key = file.lexically_normal();
        if (auto it = expanded.find(key); it != expanded.end()) return it->second;
        // The shader's own file has depth 0, so includes at depth 8 still pass and depth 9 throws.
        if (depth > ShaderSource::MaxIncludeDepth)
            throw Error(fmt::format("Shader '{}' includes files more than {} deep.", shader, ShaderSource::MaxIncludeDepth));
        if (!open.insert(key).second)
            throw Error(fmt::format("Shader '{}' includes '{}' inside itself.", shader, file.string()));

        const std::optional<std::string> text = read(file);
        if (!text) throw Error(fmt::format("Shader '{}' could not be read from '{}'.", shader, file.string()));
        std::string out;
        std::istringstream lines(*text);
        std::string line;
        int number = 0;
        while (std::getline(lines, line)) {
            ++number;
            const auto first = line.find_first_not_of(" \t");
            if (first != std::string::npos && line.compare(first, 8, "#include") == 0) {
                const auto quote = line.find('"', first + 8);
                const auto close = quote == std::string::npos ? quote : line.find('"', quote + 1);
                if (close == std::string::npos)
                    throw Error(fmt::format("Shader '{}' line {}: #include needs a \"file\".", shader, number));
                // The path is relative to the file holding the #include, not to the shader at the
                // top.
                const std::filesystem::path included = file.parent_path() / line.substr(quote + 1, close - quote - 1);
                Append(out, "#line 1\n");
                Append(out, Expand(included, depth + 1));
                Append(out, fmt::format("#line {}\n", number + 1));
                continue;
            }
            Append(out, line);
            // Also ends a last line that had no line break, so the #line directive after an
            // include starts on a line of its own.
            Append(out, "\n");
        }
        // Finished files leave the set, so two files may both include a third; only a file still
        // being expanded counts as a cycle.
        open.erase(key);
        return expanded.emplace(key, std::move(out)).first->second;
    }

private:
    // Checked before adding, so no text grows past the limit. Reusing expansions saves reading but
    // not length: files that each include the previous one twice double the text at every level.
    void Append(std::string& out, std::string_view piece) const {
        if (out.size() + piece.size() > ShaderSource::MaxExpandedSize)
            throw Error(fmt::format("Shader '{}' is longer than {} bytes with its includes.", shader,
                                    ShaderSource::MaxExpandedSize));
        out += piece;
    }

    const std::string& shader;
    const ShaderSource::FileReader& read;
    std::map<std::filesystem::path, std::string> expanded; // by normalised path
    std::set<std::filesystem::path> open;                  // being expanded: including one again is a cycle
};

} // namespace

ShaderSource ShaderSource::FromFile(const std::filesystem::path& file, std::string name) {
    return FromFile(file, std::move(name), ReadDiskFile);
}

ShaderSource ShaderSource::FromFile(const std::filesystem::path& file, std::string name, const FileReader& read) {
    // The text is copied out before the temporary expander is destroyed, and the expander is done
    // with `name` before the next line moves it.
    std::string code = IncludeExpander(name, read).Expand(file, 0);
    return ShaderSource{std::move(name), std::move(code)};
}

std::string ShaderSource::ForStage(ShaderStage stage, ShaderDialect dialect) const {
    std::string out = dialect == ShaderDialect::Glsl330Core
                          ? "#version 330 core\n"
                          : "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
    // The defines follow #version because GLSL allows nothing but comments and white space before
    // it.
    out += stage == ShaderStage::Vertex ? "#define VERTEX\n" : "#define FRAGMENT\n";
    out += "#line 1\n";
    out += code;
    return out;
}

// `code` from FromFile already holds its includes, so their uniforms are listed too.
std::vector<ShaderUniform> ShaderSource::DeclaredUniforms() const { return ParseDeclaredUniforms(code); }

} // namespace engine
