#include "presentation/Board.h"

#include "board/BoardUtility.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/World.h"
#include "tests/engine_gl/GlTestContext.h"
#include "tests/presentation/BoardInspector.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Rgba8;
using engine::Vec2;

namespace {

class BoardRender : public engine::testing::GlTest {
protected:
    engine::OffscreenContextOptions ContextOptions() const override { return {engine::GlApi::OpenGL33Core, 400, 400}; }
    void SetUp() override {
        GlTest::SetUp();
        engine::Resources::RestoreAll(); // nothing cached from another device
    }
    void TearDown() override {
        engine::Resources::RestoreAll();
        GlTest::TearDown();
    }
};

int Luma(Rgba8 c) { return (int(c.r) * 3 + int(c.g) * 6 + int(c.b)) / 10; }

// A camera straight above the board's centre at `height`, looking down.
engine::Camera& CameraAbove(engine::World& world, float height = 1.45f) {
    auto& cameraObject = world.CreateObject("Camera");
    cameraObject.transform.SetPosition({0, 0, height});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.LookAt({0, 0, 0}, {0, 1, 0});
    return camera;
}

} // namespace

TEST_F(BoardRender, ShowsTerritoryBoardStonesAndGridWhereTheyBelong) {
    std::vector<Rgba8> pixels;
    std::function<Rgba8(Vec2)> at;
    int whiteRimLuma = 255;
    {
        engine::World world;
        engine::HeadlessDriver driver(world);
        engine::Camera& camera = CameraAbove(world);
        Board& board = *world.Instantiate("Prefabs/Board")->GetComponent<Board>();
        board.SetPlayerColors({engine::Rgba(0, 0, 0, 1), engine::Rgba(1, 1, 1, 1)});
        auto s = std::make_shared<BoardState>(2, 19);
        // A black square off the diagonal, so a transposed map would put its territory elsewhere.
        for (Vec2 p : {Vec2(3, 11), Vec2(4, 11), Vec2(3, 12), Vec2(4, 12)}) s->AddStone(0, p, 1);
        for (Vec2 p : {Vec2(14, 14), Vec2(15, 14), Vec2(14, 15), Vec2(15, 15)}) s->AddStone(1, p, 1); // a white square
        board.SetState(s);
        driver.Step(2);
        pixels = engine::GraphicsDevice::Current().ReadBackbuffer();
        // Sample positions are computed while the world lives; reading stays valid after.
        std::map<std::pair<float, float>, Rgba8> samples;
        for (Vec2 p : {Vec2(3.5f, 11.5f), Vec2(11.5f, 3.5f), Vec2(12.5f, 9.5f), Vec2(3, 11), Vec2(14, 14), Vec2(12, 9.5f),
                       Vec2(11.5f, 9.5f), Vec2(14.5f, 14.5f)}) {
            const engine::Vec3 sp = camera.WorldToScreenPoint(board.LogicalToWorldPosition(p));
            samples[{p.x, p.y}] = pixels[std::size_t(int(sp.x) + 400 * int(sp.y))];
        }
        at = [samples](Vec2 p) { return samples.at({p.x, p.y}); };
        // Just outside the white square's stones, where white's territory gives way to the wood.
        for (float x = 15.56f; x < 15.95f; x += 0.02f) {
            const engine::Vec3 sp = camera.WorldToScreenPoint(board.LogicalToWorldPosition({x, 14.5f}));
            whiteRimLuma = std::min(whiteRimLuma, Luma(pixels[std::size_t(int(sp.x) + 400 * int(sp.y))]));
        }
    }
    const Rgba8 wood = at({12.5f, 9.5f});
    const Rgba8 blackTerritory = at({3.5f, 11.5f}); // inside the square, between the four stones
    EXPECT_GT(wood.r, 170) << "nobody owns it: the board's wood";
    EXPECT_GT(wood.r, wood.b + 60) << "wood is warm";
    EXPECT_LT(Luma(blackTerritory), Luma(wood) / 2) << "black owns it: dark territory";
    EXPECT_GT(blackTerritory.r, blackTerritory.b) << "tinted over the wood, not painted black";
    const Rgba8 mirrored = at({11.5f, 3.5f});
    EXPECT_GT(mirrored.r, 170) << "the square's mirror image across the diagonal is plain wood";
    EXPECT_GT(mirrored.r, mirrored.b + 60);
    const Rgba8 whiteTerritory = at({14.5f, 14.5f});
    EXPECT_GT(Luma(whiteTerritory), Luma(wood) + 30) << "white owns it: plainly lighter than the wood";
    EXPECT_LT(int(whiteTerritory.r) - int(whiteTerritory.b), (int(wood.r) - int(wood.b)) / 2) << "and paler";
    EXPECT_LT(whiteRimLuma, Luma(wood) - 55) << "a dark contour rims white's territory on the light wood";
    const Rgba8 blackStone = at({3, 11});
    const Rgba8 whiteStone = at({14, 14});
    EXPECT_LT(Luma(blackStone), 80) << "a black stone";
    EXPECT_GT(Luma(whiteStone), 200) << "a white stone";
    EXPECT_LT(std::abs(int(whiteStone.r) - int(whiteStone.b)), 30) << "white, not wood";
    const Rgba8 line = at({12, 9.5f});
    EXPECT_LT(Luma(line), Luma(wood) / 2) << "a grid line is dark";
    EXPECT_GT(Luma(at({11.5f, 9.5f})), Luma(wood) - 20) << "between lines the wood shows";
}

// The refused-move marker is hollow, in the player's own colour: on a point of bare wood its ring
// carries the colour and the ground a stone would cover still shows the wood between ring and cross.
TEST_F(BoardRender, RefusedMarkerIsAHollowRingInThePlayersColourOverTheWood) {
    struct Sample {
        Vec2 at;
        Rgba8 seen{};
    };
    std::vector<Sample> samples;
    for (Vec2 p : {Vec2(9.41f, 9), Vec2(9, 9.41f), Vec2(9.25f, 9.1f), Vec2(8.9f, 8.75f), Vec2(9.12f, 9.12f), Vec2(12.5f, 9.5f)})
        samples.push_back({p});
    {
        engine::World world;
        engine::HeadlessDriver driver(world);
        engine::Camera& camera = CameraAbove(world);
        Board& board = *world.Instantiate("Prefabs/Board")->GetComponent<Board>();
        board.SetPlayerColors({engine::Rgba(0, 0, 0, 1), engine::Rgba(0.9f, 0.1f, 0.1f, 1)});
        board.SetState(std::make_shared<BoardState>(2, 19));
        board.ShowRefusedMarker({9, 9}, 1);
        driver.Step(2);
        const std::vector<Rgba8> pixels = engine::GraphicsDevice::Current().ReadBackbuffer();
        for (Sample& s : samples) {
            const engine::Vec3 sp = camera.WorldToScreenPoint(board.LogicalToWorldPosition(s.at));
            s.seen = pixels[std::size_t(int(sp.x) + 400 * int(sp.y))];
        }
    }
    const Rgba8 wood = samples[5].seen;
    for (int i : {0, 1}) {
        const Rgba8 ring = samples[std::size_t(i)].seen;
        EXPECT_GT(int(ring.r), int(ring.g) + 100) << "the ring is red " << i;
        EXPECT_GT(int(ring.r), int(ring.b) + 100) << i;
    }
    for (int i : {2, 3}) {
        const Rgba8 inside = samples[std::size_t(i)].seen;
        EXPECT_LT(std::abs(int(inside.r) - int(wood.r)) + std::abs(int(inside.b) - int(wood.b)), 40)
            << "inside the ring the wood shows: no stone there " << i;
    }
    const Rgba8 cross = samples[4].seen;
    EXPECT_GT(int(cross.r), int(cross.g) + 100) << "the cross is red too";
}

// What the rows count is what the board shows: over a top view of a 9-line board, the share of
// the surface washed in each player's colour matches that player's dominated area as a share of
// the board (the percentage on the status rows), and the ground beyond it is bare wood.
TEST_F(BoardRender, TheWashedGroundOfEachPlayerIsTheAreaTheRowsCount) {
    constexpr int Samples = 48; // per side, between the grid lines
    std::vector<Rgba8> seen;
    std::vector<float> areas;
    Rgba8 wood{};
    {
        engine::World world;
        engine::HeadlessDriver driver(world);
        engine::Camera& camera = CameraAbove(world);
        Board& board = *world.Instantiate("Prefabs/Board")->GetComponent<Board>();
        const std::vector<engine::Rgba> colours{engine::Rgba(0, 0, 0, 1), engine::Rgba(1, 1, 1, 1)};
        board.SetPlayerColors(colours);
        auto s = std::make_shared<BoardState>(2, 9);
        s->AddStone(0, {4, 4}, 1); // alone: 34 % of the board
        s->AddStone(1, {1, 7}, 1); // near a corner, meeting black's ground
        board.SetState(s);
        driver.Step(2);
        areas = BoardUtility::GetPlayerAreasByDominance(board.Caches(), 9, 2);
        const std::vector<Rgba8> pixels = engine::GraphicsDevice::Current().ReadBackbuffer();
        const auto at = [&](Vec2 p) {
            const engine::Vec3 sp = camera.WorldToScreenPoint(board.LogicalToWorldPosition(p));
            return pixels[std::size_t(int(sp.x) + 400 * int(sp.y))];
        };
        for (int y = 0; y < Samples; ++y)
            for (int x = 0; x < Samples; ++x) seen.push_back(at({(x + 0.5f) * 8 / Samples, (y + 0.5f) * 8 / Samples}));
        wood = at({7.3f, 0.6f}); // far from both stones
    }
    int dark = 0;
    int light = 0;
    for (const Rgba8 c : seen) {
        if (Luma(c) < Luma(wood) - 20) ++dark;
        if (Luma(c) > Luma(wood) + 15) ++light;
    }
    const float cells = float(Samples * Samples);
    EXPECT_NEAR(dark / cells, areas[0] / 81.0f, 0.03f) << "black's washed share is its percentage";
    EXPECT_NEAR(light / cells, areas[1] / 81.0f, 0.03f) << "white's washed share is its percentage";
    EXPECT_GT(areas[0] / 81.0f, 0.25f) << "the scored ground reaches well beyond the stone's own ring";
}

// Edges are smooth: all round a lone stone set off the grid, the rim of its owned territory (5
// lines) and the rim of its scored area (9 lines) are each one unbroken dark line whose distance
// from the stone does not jump between neighbouring angles.
TEST_F(BoardRender, TheRimsOfTerritoryAndScoredAreaAreSmoothUnbrokenLines) {
    struct Case {
        const char* rim;
        int lines;
        Vec2 stone;
        float from, to; // the ray's span, logical units from the stone
        float cameraHeight;
    };
    for (const Case c : {Case{"owned", 5, {2.2f, 1.9f}, 0.3f, 0.8f, 0.75f}, Case{"scored", 9, {4.3f, 3.8f}, 2.3f, 2.95f, 1.45f}}) {
        constexpr int Angles = 240;
        constexpr int Steps = 160;
        std::vector<std::vector<int>> rays; // luma along each ray
        float pixelsPerUnit = 0.0f;
        {
            engine::World world;
            engine::HeadlessDriver driver(world);
            engine::Camera& camera = CameraAbove(world, c.cameraHeight);
            Board& board = *world.Instantiate("Prefabs/Board")->GetComponent<Board>();
            board.SetPlayerColors({engine::Rgba(0, 0, 0, 1), engine::Rgba(1, 1, 1, 1)});
            auto s = std::make_shared<BoardState>(2, c.lines);
            s->AddStone(0, c.stone, 1);
            board.SetState(s);
            BoardInspector(board).GridObject()->SetActive(false); // only the territory's own lines
            BoardInspector(board).StoneRoot()->SetActive(false);
            driver.Step(2);
            const std::vector<Rgba8> pixels = engine::GraphicsDevice::Current().ReadBackbuffer();
            const auto screen = [&](Vec2 p) { return camera.WorldToScreenPoint(board.LogicalToWorldPosition(p)); };
            pixelsPerUnit = screen({1, 0}).x - screen({0, 0}).x;
            for (int a = 0; a < Angles; ++a) {
                const float angle = 6.2831853f * float(a) / Angles;
                std::vector<int> ray;
                for (int i = 0; i < Steps; ++i) {
                    const float r = c.from + (c.to - c.from) * float(i) / Steps;
                    const engine::Vec3 sp = screen({c.stone.x + r * std::cos(angle), c.stone.y + r * std::sin(angle)});
                    ASSERT_TRUE(sp.x >= 0 && sp.x < 400 && sp.y >= 0 && sp.y < 400) << c.rim << ": in view";
                    ray.push_back(Luma(pixels[std::size_t(int(sp.x) + 400 * int(sp.y))]));
                }
                rays.push_back(std::move(ray));
            }
        }
        const float samplesPerPixel = Steps / ((c.to - c.from) * pixelsPerUnit);
        // The line's place on a ray: the middle of its dark samples.
        std::vector<float> rim;
        int gaps = 0;
        for (const std::vector<int>& ray : rays) {
            const int darkest = *std::min_element(ray.begin(), ray.end());
            if (darkest >= 100) ++gaps;
            float sum = 0.0f;
            float n = 0.0f;
            for (std::size_t i = 0; i < ray.size(); ++i)
                if (ray[i] < darkest + 15) sum += float(i), n += 1.0f;
            rim.push_back(sum / n);
        }
        EXPECT_EQ(gaps, 0) << c.rim << ": a dark contour at every angle";
        int jumps = 0;
        for (int a = 0; a < Angles; ++a)
            if (std::abs(rim[std::size_t(a)] - rim[std::size_t((a + 1) % Angles)]) > 1.5f * samplesPerPixel) ++jumps;
        // Reading the nearest pixel along a ray alone moves the measured rim by up to a pixel.
        EXPECT_EQ(jumps, 0) << c.rim << ": the rim moves by at most a pixel and a half from one angle to the next";
    }
}

// The numbers on the stones and the coordinates are drawn: light ink on a black stone and on the
// dark ground beside the board, dark ink on a white stone; none of it with the options off.
TEST_F(BoardRender, MoveNumbersAndCoordinatesShowInAnInkThatStandsOffWhatIsUnder) {
    struct Counts {
        int lightOnBlack = 0;
        int darkOnWhite = 0;
        int lightBesideTheBoard = 0;
    };
    auto render = [&](bool on) {
        Counts counts;
        engine::World world;
        engine::HeadlessDriver driver(world);
        engine::Camera& camera = CameraAbove(world, 2.1f); // the labels beside the frame in sight
        Board& board = *world.Instantiate("Prefabs/Board")->GetComponent<Board>();
        board.SetPlayerColors({engine::Rgba(0, 0, 0, 1), engine::Rgba(1, 1, 1, 1)});
        auto s = std::make_shared<BoardState>(2, 9);
        s->AddStone(0, {4, 4}, 1);   // number 1
        s->AddStone(1, {6, 2}, 1);   // number 2
        s->AddStone(0, {1, 7}, 1);   // the last-move ring's stone
        board.SetState(s);
        board.SetMoveNumbersShown(on);
        board.SetCoordinatesShown(on);
        driver.Step(2);
        const std::vector<Rgba8> pixels = engine::GraphicsDevice::Current().ReadBackbuffer();
        auto seen = [&](Vec2 logical) {
            const engine::Vec3 sp = camera.WorldToScreenPoint(board.LogicalToWorldPosition(logical));
            return pixels[std::size_t(int(sp.x) + 400 * int(sp.y))];
        };
        // The middle of each stone (inside the last-move ring on the white one), on a fine grid.
        for (float dx = -0.1f; dx <= 0.1f; dx += 0.01f)
            for (float dy = -0.1f; dy <= 0.1f; dy += 0.01f) {
                counts.lightOnBlack += Luma(seen({4 + dx, 4 + dy})) > 150;
                counts.darkOnWhite += Luma(seen({6 + dx, 2 + dy})) < 110;
            }
        // Left of the frame, beside line 5, where its number goes.
        for (float x = -1.0f; x <= -0.55f; x += 0.01f)
            for (float dy = -0.3f; dy <= 0.3f; dy += 0.02f) counts.lightBesideTheBoard += Luma(seen({x, 4 + dy})) > 150;
        return counts;
    };
    const Counts off = render(false);
    const Counts on = render(true);
    EXPECT_EQ(off.lightOnBlack, 0);
    EXPECT_EQ(off.darkOnWhite, 0);
    EXPECT_EQ(off.lightBesideTheBoard, 0);
    EXPECT_GT(on.lightOnBlack, 10) << "the 1 on the black stone";
    EXPECT_GT(on.darkOnWhite, 10) << "the 2 on the white stone";
    EXPECT_GT(on.lightBesideTheBoard, 10) << "the 5 beside the board";
}
