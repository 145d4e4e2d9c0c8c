/*
 * Checks how uniform declarations are found in GLSL text, how the text for one stage is put
 * together, and how includes are expanded. The parser tests feed in strings and compare the names,
 * types and array sizes that come back. The include tests go through FromFile, first with real
 * files in a scratch folder and then with an in-memory reader that counts reads. Errors are
 * compared by message, since the message has to name the shader or file concerned.
 */
#include "engine/core/Errors.h"
#include "engine/render/ShaderSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fmt/format.h>

#include <fstream>
#include <map>
#include <optional>
#include <unistd.h>

using namespace engine;

namespace {

std::vector<std::string> Names(const std::vector<ShaderUniform>& u) {
    std::vector<std::string> out;
    for (const ShaderUniform& x : u) out.push_back(x.name);
    return out;
}

} // namespace

TEST(ShaderSource, ParsesDeclarationsWithQualifiersListsArraysAndInitialisers) {
    // The type is written once per statement and holds for each name in its list, while an array
    // size after a name belongs to that name. An initialiser has to be skipped with its brackets
    // balanced, or the comma in max(1.0, 2.0) would split the list.
    const char* code = R"(
uniform highp float _Threshold;
uniform vec4 _PlayerColor0, _PlayerColor1;
uniform vec4 _Colors[4];
uniform mat4 _ModelMatrix;
uniform float _Scale = max(1.0, 2.0), _Offset;
uniform sampler2D _DistributionMap;
)";
    const std::vector<ShaderUniform> u = ParseDeclaredUniforms(code);
    ASSERT_EQ(Names(u), (std::vector<std::string>{"_Threshold", "_PlayerColor0", "_PlayerColor1", "_Colors",
                                                  "_ModelMatrix", "_Scale", "_Offset", "_DistributionMap"}));
    EXPECT_EQ(u[0].type, UniformType::Float);
    EXPECT_EQ(u[2].type, UniformType::Vec4);
    EXPECT_EQ(u[3].arraySize, 4);
    EXPECT_EQ(u[4].type, UniformType::Mat4);
    EXPECT_EQ(u[6].type, UniformType::Float) << "the comma inside max(...) does not start a declarator";
    EXPECT_EQ(u[7].type, UniformType::Sampler2D);
}

TEST(ShaderSource, IgnoresCommentsDirectivesBlocksAndDuplicates) {
    // Several lines hold the word uniform without declaring a plain uniform: comments, a macro
    // body, a block, and an identifier that merely starts with it. Both stage branches are
    // scanned, whatever is defined, so _BoardSize is met twice and must be listed once.
    const char* code = R"(
// uniform float _InLineComment;
/* uniform float _InBlockComment;
   uniform float _StillComment; */
#define uniform_macro uniform float _FromMacro;
layout(std140) uniform Lights { vec4 _LightInBlock; float _Other; };
#ifdef VERTEX
uniform float _BoardSize;
#endif
#ifdef FRAGMENT
uniform float _BoardSize;
uniform float _StarEdgeOffset; // trailing comment
#endif
float uniformish = 1.0;
)";
    EXPECT_EQ(Names(ParseDeclaredUniforms(code)), (std::vector<std::string>{"_BoardSize", "_StarEdgeOffset"}));
}

TEST(ShaderSource, OnlyIdentifiersAreUniformNames) {
    // Each statement is malformed in a different place. The parser has to drop it whole and pick
    // up again after its semicolon, which the valid _After on the next line proves.
    const char* cases[] = {"uniform T * x;", "uniform vec4 *;", "uniform float 2x;", "uniform * float x;",
                           "uniform vec4 a.b;", "uniform vec2 [2] [x;"};
    for (const char* statement : cases) {
        const std::string code = std::string(statement) + "\nuniform float _After;";
        EXPECT_EQ(Names(ParseDeclaredUniforms(code)), (std::vector<std::string>{"_After"})) << statement;
    }
    const std::vector<ShaderUniform> arrayType = ParseDeclaredUniforms("uniform vec2[3] _Points, _More;");
    ASSERT_EQ(Names(arrayType), (std::vector<std::string>{"_Points", "_More"})) << "an array type is not a name";
    // A size written on the type applies to each name in the list, so _More has 3 elements too.
    EXPECT_EQ(arrayType[1].arraySize, 3);
}

TEST(ShaderSource, StageTextHasVersionDefineAndLineReset) {
    ShaderSource s{"Test", "void main() {}\n"};
    EXPECT_EQ(s.ForStage(ShaderStage::Vertex, ShaderDialect::Glsl330Core),
              "#version 330 core\n#define VERTEX\n#line 1\nvoid main() {}\n");
    const std::string es = s.ForStage(ShaderStage::Fragment, ShaderDialect::GlslEs300);
    // rfind with position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(es.rfind("#version 300 es\nprecision highp float;\n", 0), 0u);
    EXPECT_NE(es.find("#define FRAGMENT\n#line 1\nvoid main"), std::string::npos);
}

TEST(ShaderSource, UnknownTypesAreListedAsOther) {
    // Types without an enum value of their own keep their entry and name instead of being dropped.
    const auto u = ParseDeclaredUniforms("uniform samplerCube _Sky;\nuniform uint _Count;\n");
    ASSERT_EQ(u.size(), 2u);
    EXPECT_EQ(u[0].type, UniformType::Other);
    EXPECT_EQ(UniformTypeName(u[1].type), "other");
    EXPECT_EQ(UniformTypeName(UniformType::Sampler2D), "sampler2D");
}

TEST(ShaderSource, MissingFileIsAnErrorNamingTheShader) {
    try {
        ShaderSource::FromFile("/nonexistent/BoardDisplay.glsl", "Shaders/BoardDisplay");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Shader 'Shaders/BoardDisplay' could not be read from '/nonexistent/BoardDisplay.glsl'.");
    }
}

namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // shader is loaded.
    std::ofstream(file) << text;
}

} // namespace

TEST(ShaderSource, IncludeTakesInAFileBesideTheShaderAndKeepsLineNumbers) {
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("tessel-include-" + std::to_string(::getpid()));
    // Deeper.glsl is named relative to Common.glsl, so an include is looked up beside the file
    // that contains it and not beside the main shader.
    Write(dir / "Include/Common.glsl", "uniform mat4 _ViewProjection;\n#include \"Deeper.glsl\"\n");
    Write(dir / "Include/Deeper.glsl", "uniform float _Deep;\n");
    Write(dir / "Main.glsl", "// a shader\n  #include \"Include/Common.glsl\"\nuniform vec4 _Color;\n");
    const ShaderSource s = ShaderSource::FromFile(dir / "Main.glsl", "Shaders/Main");
    EXPECT_EQ(Names(s.DeclaredUniforms()), (std::vector<std::string>{"_ViewProjection", "_Deep", "_Color"}));
    EXPECT_EQ(s.code,
              "// a shader\n#line 1\nuniform mat4 _ViewProjection;\n#line 1\nuniform float _Deep;\n#line 3\n#line 3\n"
              "uniform vec4 _Color;\n");

    Write(dir / "Broken.glsl", "#include \"Missing.glsl\"\n");
    try {
        ShaderSource::FromFile(dir / "Broken.glsl", "Shaders/Broken");
        ADD_FAILURE() << "a missing include is an error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("Shader 'Shaders/Broken' could not be read from"), std::string::npos) << e.what();
    }
    Write(dir / "Loop.glsl", "#include \"Loop.glsl\"\n");
    EXPECT_THROW(ShaderSource::FromFile(dir / "Loop.glsl", "Shaders/Loop"), Error) << "a cycle ends in an error";
    std::filesystem::remove_all(dir);
}

namespace {

// Shader files in memory that count how often each is read.
struct MemoryFiles {
    std::map<std::string, std::string> files;
    // Keyed by the path exactly as the loader passes it, so two spellings of one file would show
    // as two entries.
    std::map<std::string, int> reads;

    ShaderSource::FileReader Reader() {
        // The reader holds a pointer to this object, which must outlive it. The count goes up
        // before the lookup, so a request for an absent file is counted as well.
        return [this](const std::filesystem::path& file) -> std::optional<std::string> {
            ++reads[file.string()];
            auto it = files.find(file.string());
            return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
    }
};

} // namespace

TEST(ShaderSource, EachIncludedFileIsReadOncePerLoad) {
    MemoryFiles m;
    // D.glsl is reached three times, through A, B and A again, and B spells its path with a detour
    // over "..". One read of S/Inc/D.glsl therefore needs the path normalised before the lookup.
    m.files = {{"S/Main.glsl", "#include \"A.glsl\"\n#include \"B.glsl\"\n#include \"A.glsl\"\n"},
               {"S/A.glsl", "#include \"Inc/D.glsl\"\n"},
               {"S/B.glsl", "#include \"Inc/../Inc/D.glsl\"\n"},
               {"S/Inc/D.glsl", "uniform float _D;\n"}};
    const ShaderSource s = ShaderSource::FromFile("S/Main.glsl", "Shaders/Main", m.Reader());
    EXPECT_EQ(s.code, "#line 1\n#line 1\nuniform float _D;\n#line 2\n#line 2\n"
                      "#line 1\n#line 1\nuniform float _D;\n#line 2\n#line 3\n"
                      "#line 1\n#line 1\nuniform float _D;\n#line 2\n#line 4\n");
    EXPECT_EQ(m.reads, (std::map<std::string, int>{{"S/Main.glsl", 1}, {"S/A.glsl", 1}, {"S/B.glsl", 1}, {"S/Inc/D.glsl", 1}}));
}

TEST(ShaderSource, IncludesFanningOutStopAtTheSizeLimitAfterOneReadPerFile) {
    // Five files, each including the next 30 times: 810 000 copies of the last one.
    MemoryFiles m;
    for (int level = 0; level < 4; ++level) {
        std::string text;
        for (int i = 0; i < 30; ++i) text += fmt::format("#include \"L{}.glsl\"\n", level + 1);
        m.files[fmt::format("L{}.glsl", level)] = text;
    }
    // This text is 21 bytes long, so 810 000 copies would take about 17 million bytes, far above
    // the limit of 1048576.
    m.files["L4.glsl"] = "uniform float _Leaf;\n";
    try {
        ShaderSource::FromFile("L0.glsl", "Shaders/FanOut", m.Reader());
        ADD_FAILURE() << "the expansion is over the limit";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Shader 'Shaders/FanOut' is longer than 1048576 bytes with its includes.");
    }
    // Five entries show that the expansion got down to the last level before the limit stopped it.
    EXPECT_EQ(m.reads.size(), 5u);
    for (const auto& [file, count] : m.reads) EXPECT_EQ(count, 1) << file;
}

TEST(ShaderSource, AnIncludeCycleIsAnErrorNamingTheFile) {
    MemoryFiles m;
    m.files = {{"A.glsl", "#include \"B.glsl\"\n"}, {"B.glsl", "#include \"A.glsl\"\n"}};
    try {
        ShaderSource::FromFile("A.glsl", "Shaders/Cycle", m.Reader());
        ADD_FAILURE() << "a cycle is an error";
    } catch (const Error& e) {
        // A includes B and B includes A, so the file named is the one entered for the second time,
        // not the one holding the offending line.
        EXPECT_STREQ(e.what(), "Shader 'Shaders/Cycle' includes 'A.glsl' inside itself.");
    }
}
