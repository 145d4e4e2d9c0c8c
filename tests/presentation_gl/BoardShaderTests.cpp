/*
 * Loads the board's GLSL shaders on a GL context and checks them in two ways: which properties a
 * Material finds in each, and which pixels a plane drawn with them yields. Both checks are free
 * functions, and the tests at the end run each of them under two fixtures that differ only in the
 * GL API they ask for. The pixel positions in the assertions are worked out for the 64 by 64
 * target set in ContextOptions().
 */
#include "engine/render/Material.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "tests/engine_gl/GlTestContext.h"

#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

std::filesystem::path ShaderFile(const char* name) {
    return engine::Resources::AssetsRoot() / "Shaders" / (std::string(name) + ".glsl");
}

class BoardShaders : public engine::testing::GlTest {
protected:
    OffscreenContextOptions ContextOptions() const override { return {api, 64, 64}; }
    GlApi api = GlApi::OpenGL33Core;
};

class BoardShadersEs : public BoardShaders {
protected:
    // The constructor runs before GoogleTest calls SetUp(), so ContextOptions() already gives the
    // ES value there.
    BoardShadersEs() { api = GlApi::OpenGLES30; }
};

void ExpectContract() {
    struct Case {
        const char* file;
        std::vector<const char*> names;
    };
    const Case cases[] = {
        {"BoardDisplay", {"_DistributionMap", "_Threshold", "_PlayerColor0", "_PlayerColor1", "_PlayerColor2", "_PlayerColor3"}},
        {"BoardGrid", {"_BoardSize", "_StarEdgeOffset"}},
        {"Stone", {"_Color"}},
        {"RefusedMarker", {"_Color"}},
    };
    for (const Case& c : cases) {
        std::shared_ptr<Shader> shader;
        try {
            shader = Shader::FromFile(ShaderFile(c.file), std::string("Shaders/") + c.file);
        } catch (const Error& e) {
            // A shader that fails to load is recorded as a failure and the loop moves on, so one
            // run reports on every row of the table.
            ADD_FAILURE() << e.what();
            continue;
        }
        Material m(shader);
        for (const char* n : c.names) EXPECT_TRUE(m.HasProperty(n)) << c.file << " " << n;
        // A name that no row lists has to be absent; a HasProperty() that said yes to everything
        // would pass the loop above but fail here.
        EXPECT_FALSE(m.HasProperty("_MainTex")) << c.file;
    }
}


// Player 1 owns the right half of the board, nobody the left; the map in bytes (as a test can
// write it) and in floats (as the analysis keeps it).
void ExpectDisplayColoursOwnedCellsAndGridDarkensLines() {
    auto display = Shader::FromFile(ShaderFile("BoardDisplay"), "Shaders/BoardDisplay");
    auto grid = Shader::FromFile(ShaderFile("BoardGrid"), "Shaders/BoardGrid");
    for (const TextureFormat format : {TextureFormat::RGBA8, TextureFormat::RGBAFloat}) {
        Texture2D map(128, 128, format);
        std::vector<Rgba> px(128 * 128, Rgba(0, 0, 0, 0));
        // Green stands for player 1: x from 64 to 127 gets 1, and the left half keeps 0 in all
        // four channels.
        for (int y = 0; y < 128; ++y)
            for (int x = 64; x < 128; ++x) px[std::size_t(x + 128 * y)] = {0, 1, 0, 0};
        map.SetPixels(px);
        map.Apply();
        Material board(display);
        board.SetTexture("_DistributionMap", &map);
        board.SetFloat("_Threshold", 0.5f);
        board.SetFloat("_AreaEpsilon", 1e-6f);
        board.SetColor("_PlayerColor0", Rgba(0, 0, 0, 1));
        board.SetColor("_PlayerColor1", Rgba(1, 1, 1, 1));
        Material lines(grid);
        lines.MakeTransparent();
        lines.SetFloat("_BoardSize", 5.0f);
        lines.SetFloat("_StarEdgeOffset", 1.0f);

        Mesh surface = MeshShapes::Plane();
        RenderPass pass;
        pass.Draw(surface, board, glm::scale(glm::mat4(1.0f), glm::vec3(2.0f)));
        // Rendered and read back before the grid joins the same pass, as the reference for the
        // later comparisons.
        const std::vector<Rgba8> bare = [&] {
            GraphicsDevice::Current().Render(pass);
            return GraphicsDevice::Current().ReadBackbuffer();
        }();
        auto at = [](const std::vector<Rgba8>& p, int x, int y) { return p[std::size_t(x + 64 * y)]; };
        // Both samples share row 40. Column 10 of 64 falls on map column 20, which nobody owns,
        // and column 54 on map column 108, which player 1 owns.
        const Rgba8 wood = at(bare, 10, 40);
        const Rgba8 owned = at(bare, 54, 40);
        const int f = int(format);
        EXPECT_GT(owned.r, wood.r + 20) << "white territory lightens the wood; format " << f;
        EXPECT_GT(wood.r, wood.b) << "the bare board is wood coloured; format " << f;

        pass.Draw(surface, lines, glm::scale(glm::mat4(1.0f), glm::vec3(2.0f)));
        GraphicsDevice::Current().Render(pass);
        const std::vector<Rgba8> withGrid = GraphicsDevice::Current().ReadBackbuffer();
        // 5 lines over 64 pixels: line 1 at x = 16; between lines at x = 24.
        EXPECT_LT(at(withGrid, 16, 40).r, at(bare, 16, 40).r / 2) << "a grid line is dark";
        EXPECT_EQ(at(withGrid, 8, 40), at(bare, 8, 40)) << "between lines the surface shows through";
        EXPECT_LT(at(withGrid, 16, 16).r, 60) << "a star point at logical (1, 1)";
    }
}

} // namespace

TEST_F(BoardShaders, CompileAndDeclareTheirParameters) { ExpectContract(); }
TEST_F(BoardShadersEs, CompileAndDeclareTheirParametersOnGles) { ExpectContract(); }
TEST_F(BoardShaders, DisplayColoursOwnedCellsAndGridDarkensLines) { ExpectDisplayColoursOwnedCellsAndGridDarkensLines(); }
TEST_F(BoardShadersEs, DisplayColoursOwnedCellsAndGridDarkensLinesOnGles) { ExpectDisplayColoursOwnedCellsAndGridDarkensLines(); }
