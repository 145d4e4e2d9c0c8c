/*
 * Tests the compute shader board analysis, mostly by running the CPU analysis on the same input
 * and comparing the results exactly. The headless tests cover what happens without compute: a
 * named error and caches that stay uninitialised. The fixture tests need a working GPU and share
 * one pair of boards and caches, where an analysis must run before its results are read back.
 * Failures are provoked by replacing the shader resource with an edited copy before a board is
 * initialised, and the resources are restored afterwards.
 */
#include "board/BoardUtility.h"
#include "engine/core/Errors.h"
#include "engine/resources/Resources.h"

#include "GpuParitySupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace game;

namespace {

// Turns a thrown engine::Error into its text, so a call that fails to throw shows up as a mismatch
// with "(no error)". Exceptions of other types pass through to the test framework.
template <typename F>
std::string ErrorText(F&& f) {
    try {
        f();
    } catch (const engine::Error& e) {
        return e.what();
    }
    return "(no error)";
}

// A chain one cell wide that spirals inwards from the grid's corner (owner 0), walls unowned.
std::vector<std::int32_t> Spiral() {
    std::vector<std::int32_t> owners(DefaultBoard::CellCount, -1);
    int x0 = 0, y0 = 0, x1 = 127, y1 = 127;
    while (x0 <= x1 && y0 <= y1) {
        for (int x = x0; x <= x1; ++x) owners[std::size_t(x + 128 * y0)] = 0;
        for (int y = y0; y <= y1; ++y) owners[std::size_t(x1 + 128 * y)] = 0;
        for (int x = x1; x >= x0; --x) owners[std::size_t(x + 128 * y1)] = 0;
        // Stopping at y0 + 2 leaves (x0, y0 + 1) unowned, so a turn does not close on itself. In
        // the first turn (0, 1) is the gap, and the path goes from (0, 2) through (1, 2) to the
        // next turn's start at (2, 2).
        for (int y = y1; y >= y0 + 2; --y) owners[std::size_t(x0 + 128 * y)] = 0;
        // The wall ring inside, then the next turn two cells in.
        if (x0 + 2 <= x1) owners[std::size_t(x0 + 1 + 128 * (y0 + 2))] = 0;
        x0 += 2;
        y0 += 2;
        x1 -= 2;
        y1 -= 2;
    }
    return owners;
}

// Rows of one owner joined at alternate ends (a serpentine), the lowest index at the far end of the path.
std::vector<std::int32_t> Serpentine() {
    std::vector<std::int32_t> owners(DefaultBoard::CellCount, -1);
    for (int y = 0; y < 128; y += 2) {
        for (int x = 1; x < 128; ++x) owners[std::size_t(x + 128 * y)] = 1;
        // The joint alternates sides: row 0 continues through (127, 1), row 2 through (1, 3). With
        // 64 rows of 127 cells and 64 joints the chain has 8192 cells, and its lowest index, 1,
        // sits at the very start.
        if (y + 1 < 128) owners[std::size_t(((y / 2) % 2 == 0 ? 127 : 1) + 128 * (y + 1))] = 1;
    }
    return owners;
}

} // namespace

TEST(DefaultBoardHeadless, InitializeNamesTheMissingComputeAndLeavesTheCachesUninitialised) {
    DefaultBoard board;
    auto c = board.CreateCaches();
    EXPECT_EQ(ErrorText([&] { board.Initialize(c.get()); }),
              "Compute shader \"Shaders/BoardDistribution\" cannot run here. The headless graphics device has no "
              "compute shaders: it runs no GPU code.");
    EXPECT_FALSE(c->isInitialized);
    EXPECT_EQ(c->distributionMap, nullptr);
    const BoardState s(2, 9);
    // Queries on caches whose initialisation failed give the neutral answer, -1 or an empty list,
    // instead of throwing.
    EXPECT_EQ(board.GetChainLabelAtLogicalPosition(c.get(), &s, {4, 4}), -1);
    EXPECT_TRUE(board.GetChainStats(c.get()).empty());
}

TEST(DefaultBoardHeadless, CachesOfTheOtherBackEndOrNoneAreInvalid) {
    DefaultBoard board;
    CpuBoard cpu;
    auto cpuCaches = cpu.CreateCaches();
    // The mismatch is refused in both directions, GPU board with CPU caches and the reverse below,
    // and null caches are refused with the same text.
    EXPECT_EQ(ErrorText([&] { board.GetChainStats(cpuCaches.get()); }), "invalid");
    EXPECT_EQ(ErrorText([&] { board.Dispose(nullptr); }), "invalid");
    auto gpuCaches = board.CreateCaches();
    EXPECT_EQ(ErrorText([&] { cpu.Initialize(gpuCaches.get()); }), "invalid");
}

TEST_F(GpuBoardTest, MissingShaderOrKernelFailsInitializeByName) {
    DefaultBoard board;
    auto c = board.CreateCaches();
    engine::Resources::Remove(DefaultBoard::DistributionShaderResourcePath);
    EXPECT_EQ(ErrorText([&] { board.Initialize(c.get()); }), "The compute shader \"Shaders/BoardDistribution\" is missing.");
    // The real source has to be back before the next step loads it to make the broken copy.
    engine::Resources::RestoreAll();

    auto real = engine::Resources::Load<engine::ComputeShaderSource>(DefaultBoard::DistributionShaderResourcePath);
    ASSERT_NE(real, nullptr);
    auto broken = std::make_shared<engine::ComputeShaderSource>(*real);
    const auto at = broken->code.find("void CSCompactChainStats");
    // std::string::replace throws when given npos, so a renamed kernel should fail here with a
    // clear message instead.
    ASSERT_NE(at, std::string::npos);
    broken->code.replace(at, 24, "void CSCompactChainStatz");
    engine::Resources::Replace<engine::ComputeShaderSource>(DefaultBoard::DistributionShaderResourcePath, broken);
    auto d = board.CreateCaches();
    EXPECT_EQ(ErrorText([&] { board.Initialize(d.get()); }),
              "The compute shader \"Shaders/BoardDistribution\" has no kernel \"CSCompactChainStats\".");
    EXPECT_FALSE(d->isInitialized);
    EXPECT_EQ(d->distributionMap, nullptr) << "nothing half made stays";
    engine::Resources::RestoreAll();
}

TEST_F(GpuBoardTest, NeutralBeforeTheFirstAnalysisAndAfterDisposeThenInitializeWorksAgain) {
    // The queried state has a stone at (9, 9), so a neutral answer means that nothing was
    // analysed, not that the point is empty. The areas still have one zero for each of the two
    // players asked for.
    const auto neutral = [&](const char* when) {
        BoardState s(2, 19);
        s.AddStone(0, {9, 9}, 1);
        EXPECT_EQ(gpu.GetChainLabelAtLogicalPosition(gpuOwned.get(), &s, {9, 9}), -1) << when;
        EXPECT_FALSE(gpu.IsOccupiedAtLogicalPosition(gpuOwned.get(), &s, {9, 9})) << when;
        EXPECT_TRUE(gpu.GetChainStats(gpuOwned.get()).empty()) << when;
        EXPECT_EQ(gpu.GetPlayerAreasByDominance(gpuOwned.get(), 19, 2), (std::vector<float>{0, 0})) << when;
        EXPECT_TRUE(gpu.GetStoneChainLabels(gpuOwned.get(), &s).empty()) << when;
    };
    neutral("before the first analysis");
    BoardState s(2, 19);
    s.AddStone(0, {9, 9}, 1);
    gpu.RenderAnalysis(gpuOwned.get(), &s, colours);
    cpu.RenderAnalysis(cpuOwned.get(), &s, colours);
    const int label = cpu.GetChainLabelAtLogicalPosition(cpuOwned.get(), &s, {9, 9});
    // Rules out the case where both back ends agree merely because both answer -1.
    EXPECT_GE(label, 0);
    EXPECT_EQ(gpu.GetChainLabelAtLogicalPosition(gpuOwned.get(), &s, {9, 9}), label);
    EXPECT_TRUE(gpu.IsOccupiedAtLogicalPosition(gpuOwned.get(), &s, {9, 9}));
    gpu.Dispose(gpuOwned.get());
    EXPECT_FALSE(G().isInitialized);
    EXPECT_EQ(G().ownerBuffer, nullptr);
    EXPECT_EQ(G().activeLabelBuffer, nullptr);
    neutral("after Dispose");
    gpu.Initialize(gpuOwned.get());
    neutral("initialised again, before an analysis");
    gpu.RenderAnalysis(gpuOwned.get(), &s, colours);
    cpu.RenderAnalysis(cpuOwned.get(), &s, colours);
    // Comparing all labels after the second Initialize shows that Dispose left the caches fit for
    // reuse, with nothing stale from the first analysis.
    EXPECT_EQ(ReadGpu().labels, ReadCpu().labels);
}

TEST_F(GpuBoardTest, EmptyStateTakesOnePassAndHasNoChainsOrAreas) {
    const BoardState s(2, 19);
    RenderBoth(s);
    EXPECT_EQ(G().lastPassCount, 1);
    EXPECT_EQ(G().activeLabelBuffer, G().labelBufferB.get()) << "one pass: the labels are in B";
    const Snapshot g = ReadGpu();
    EXPECT_TRUE(std::all_of(g.channels.begin(), g.channels.end(), [](float v) { return v == 0.0f; }));
    EXPECT_TRUE(std::all_of(g.owners.begin(), g.owners.end(), [](int o) { return o == -1; }));
    EXPECT_TRUE(g.chains.empty());
    // The counts have four slots whatever the player count, here two.
    EXPECT_EQ(g.areaCounts, (std::vector<std::int32_t>{0, 0, 0, 0}));
    for (const engine::Rgba8& p : G().territoryMap->ReadPixels8()) ASSERT_EQ(p.a, 0);
}

TEST_F(GpuBoardTest, SlotsWithoutPlayersOrColoursStayEmptyAndMagenta) {
    BoardState s(3, 9);
    s.AddStone(0, {0, 0}, 1);
    s.AddStone(2, {6, 6}, 1);
    // Two colours for three players: player 2 owns cells but has no entry, which is the case that
    // must come out magenta.
    const std::vector<engine::Rgba> two{{0, 0, 0, 1}, {1, 1, 1, 1}};
    gpu.RenderAnalysis(gpuOwned.get(), &s, two);
    EXPECT_EQ(G().stoneBuffersLive, 0) << "the four temporary stone buffers are gone";
    const auto map = G().distributionMap->ReadPixels();
    const int centre = 85 + 128 * 85; // (6, 6) on a 9-line board: (6 / 8) * 128 - 0.5 = 95.5; inside the disc
    // The offsets move the index from (85, 85) to (95, 95), whose centre lies at 95.5 / 128 * 8 =
    // 5.97 on both axes, right beside the stone at (6, 6).
    EXPECT_GT(map[std::size_t(centre + 10 + 128 * 10)].b, 0.5f) << "player 2 in blue";
    // Reflection at the two edges leaves a stone at (0, 0) where it is, so four copies of strength
    // 1 add up to nearly 4. A map clamped to 1 would fail here.
    EXPECT_GT(map[0].r, 3.9f) << "the distribution map keeps floats above 1: four images meet in the corner";
    for (const engine::Rgba& p : map) ASSERT_EQ(p.a, 0.0f) << "slot 3 has no stones";
    const auto owners = G().ownerBuffer->GetData<std::int32_t>(0, DefaultBoard::CellCount);
    const auto territory = G().territoryMap->ReadPixels8();
    int magenta = 0;
    for (int i = 0; i < DefaultBoard::CellCount; ++i) {
        if (owners[std::size_t(i)] != 2) continue;
        const engine::Rgba8 p = territory[std::size_t(i)];
        ASSERT_TRUE(p.r == 255 && p.g == 0 && p.b == 255 && p.a == 255) << "owner 2 without a colour, cell " << i;
        ++magenta;
    }
    // The loop above would pass without checking anything if player 2 owned no cells.
    EXPECT_GT(magenta, 100);
}

TEST_F(GpuBoardTest, NonFiniteStonesAddNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    BoardState plain(2, 9);
    plain.AddStone(0, {3, 3}, 1);
    BoardState odd(2, 9);
    // The bad stone comes before the good one of the same player, so skipping it must not disturb
    // the stones that follow.
    odd.AddStone(0, {nan, 3}, 1);
    odd.AddStone(0, {3, 3}, 1);
    odd.AddStone(1, {5, inf}, 1);
    odd.AddStone(1, {5, 5}, inf);
    odd.AddStone(1, {5, 5}, nan);
    gpu.RenderAnalysis(gpuOwned.get(), &plain, colours);
    const Snapshot a = ReadGpu();
    gpu.RenderAnalysis(gpuOwned.get(), &odd, colours);
    const Snapshot b = ReadGpu();
    // NaN never equals itself, so a single NaN that reached the field would make this comparison
    // fail.
    EXPECT_EQ(a.channels, b.channels);
    EXPECT_EQ(a.chains, b.chains);
}

TEST_F(GpuBoardTest, StoneBuffersAreReleasedWhenTheDistributionPassFails) {
    auto real = engine::Resources::Load<engine::ComputeShaderSource>(DefaultBoard::DistributionShaderResourcePath);
    auto broken = std::make_shared<engine::ComputeShaderSource>(*real);
    const auto at = broken->code.find("void CSDistribution() {");
    ASSERT_NE(at, std::string::npos);
    // The extra buffer is written to because a GLSL compiler may drop a block that is not used.
    // The shader still compiles, so Initialize succeeds and the error arises in RenderAnalysis,
    // after the stone buffers have been made.
    broken->code.replace(at, 23, "layout(std430, binding = 14) buffer _Unbound { int unbound[]; };\n"
                                 "void CSDistribution() { unbound[0] = 1;");
    engine::Resources::Replace<engine::ComputeShaderSource>(DefaultBoard::DistributionShaderResourcePath, broken);
    DefaultBoard board;
    auto c = board.CreateCaches();
    board.Initialize(c.get());
    BoardState s(2, 9);
    s.AddStone(0, {3, 3}, 1);
    const std::vector<engine::Rgba> none;
    EXPECT_EQ(ErrorText([&] { board.RenderAnalysis(c.get(), &s, none); }),
              "Kernel \"CSDistribution\" of compute shader \"Shaders/BoardDistribution\" has nothing bound to \"_Unbound\".");
    auto& typed = static_cast<DefaultBoardCaches&>(*c);
    EXPECT_EQ(typed.stoneBuffersLive, 0);
    // An analysis that failed part way is not counted as done.
    EXPECT_EQ(typed.analysisCount, 0);
    board.Dispose(c.get());
    engine::Resources::RestoreAll();
}

TEST_F(GpuBoardTest, WindingChainsConvergeInFewPassesToTheCpuLabels) {
    struct Row {
        const char* name;
        std::vector<std::int32_t> owners;
    };
    const Row rows[] = {{"spiral", Spiral()}, {"serpentine", Serpentine()}};
    for (const Row& row : rows) {
        // Both back ends are given the owners directly, bypassing stones and influence, since
        // stones could hardly produce paths one cell wide.
        DefaultBoardTestAccess::LabelOwners(G(), row.owners);
        std::copy(row.owners.begin(), row.owners.end(), C().ownerBuffer.begin());
        CpuBoardTestAccess::RunConnectedComponents(C());
        const Snapshot g = Read(G(), gpu.GetChainStats(gpuOwned.get()));
        EXPECT_EQ(g.labels, *C().activeLabelBuffer) << row.name;
        EXPECT_EQ(g.chains, C().chainStats) << row.name;
        EXPECT_LE(G().lastPassCount, 40) << row.name << ": pointer jumping, not one pass per cell of the path";
        // Passes write the two label buffers in turn, beginning with B: one pass ends in B, two in
        // A. Reading the wrong one would give labels from the pass before.
        EXPECT_EQ(G().activeLabelBuffer, G().lastPassCount % 2 == 0 ? G().labelBufferA.get() : G().labelBufferB.get())
            << row.name;
        std::printf("[ passes   ] %s: %d passes\n", row.name, G().lastPassCount);
    }
}

TEST_F(GpuBoardTest, ExactTiesGoToTheLowerPlayerAsOnTheCpu) {
    BoardState s(4, 9);
    // The higher player is added first in each pair, so a winner chosen by order of adding would
    // be caught.
    s.AddStone(1, {2, 2}, 1); // players 1 and 0 on one point: equal influence everywhere around it
    s.AddStone(0, {2, 2}, 1);
    s.AddStone(3, {6, 6}, 1);
    s.AddStone(2, {6, 6}, 1);
    RenderBoth(s);
    const Snapshot g = ReadGpu();
    EXPECT_EQ(g.owners, ReadCpu().owners);
    EXPECT_EQ(g.areaCounts, ReadCpu().areaCounts);
    int zero = 0, two = 0;
    for (int o : g.owners) {
        ASSERT_TRUE(o == -1 || o == 0 || o == 2) << "owner " << o;
        zero += o == 0;
        two += o == 2;
    }
    EXPECT_GT(zero, 100);
    // The points (2, 2) and (6, 6) mirror each other through the board's centre (4, 4), so both
    // winners must own equally many cells.
    EXPECT_EQ(zero, two) << "the two pairs are placed alike";
    // Area goes to the dominant player alone, so the loser of an exact tie gets none, although its
    // influence is just as strong.
    EXPECT_EQ(g.areaCounts[1], 0);
    EXPECT_EQ(g.areaCounts[3], 0);
}

// The distribution kernel's stone marks hold one 32-stone word per thread of a group: a stone
// limit that disagrees is a compile error, never marks written past their array.
TEST_F(GpuBoardTest, AStoneMarkLimitThatDisagreesWithTheGroupSizeDoesNotCompile) {
    auto real = engine::Resources::Load<engine::ComputeShaderSource>(DefaultBoard::DistributionShaderResourcePath);
    ASSERT_NE(real, nullptr);
    const std::string limit = "#define MAX_TILE_STONES 2048";
    ASSERT_NE(real->code.find(limit), std::string::npos);
    // The shipped 2048 is 32 stones for each of 64 threads. One value below and one above show
    // that the limit must match exactly, not merely stay within the array.
    for (const char* other : {"1024", "4096"}) {
        auto changed = std::make_shared<engine::ComputeShaderSource>(*real);
        // Each round edits a fresh copy of the original source, so the limit is still there to be
        // found the second time.
        changed->code.replace(changed->code.find(limit), limit.size(), std::string("#define MAX_TILE_STONES ") + other);
        engine::Resources::Replace<engine::ComputeShaderSource>(DefaultBoard::DistributionShaderResourcePath, changed);
        DefaultBoard board;
        auto c = board.CreateCaches();
        const std::string error = ErrorText([&] { board.Initialize(c.get()); });
        EXPECT_NE(error.find("Kernel \"CSDistribution\" of compute shader \"Shaders/BoardDistribution\" failed to compile"),
                  std::string::npos) << other << ": " << error;
        EXPECT_NE(error.find("MAX_TILE_STONES must be 32 times the threads of a group"), std::string::npos) << error;
        EXPECT_FALSE(c->isInitialized);
        engine::Resources::RestoreAll();
    }
}
