/*
 * Plays two fixed positions and prints the board before and after each move. Print sets up one set
 * of analysis caches and passes it through Play to PrintPosition. The caches hold the analysis of
 * one position at a time, so each position is rendered before its owners, areas and chains are
 * read.
 */
#include "tools/rules_demo/RulesDemo.h"

#include "board/AnalysisCallbacks.h"
#include "board/BoardUtility.h"
#include "board/CpuBoard.h"
#include "match/GameUtility.h"

#include <fmt/format.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace game;
using engine::Vec2;

namespace {

// Keeps the order of the players, so a colour's index is the player's index.
std::vector<engine::Rgba> Colours(const std::vector<PlayerInfo>& players) {
    std::vector<engine::Rgba> out;
    for (const PlayerInfo& p : players) out.push_back(p.color);
    return out;
}

// Owners of the cells under a 3 x 3 window of logical positions per character, around the centre.
void PrintPosition(const char* title, const BoardState& state, BaseCaches* caches, std::span<const engine::Rgba> colours,
                   const std::vector<PlayerInfo>& players) {
    // Must come first: the labels, chain statistics and areas below are all read from what this
    // leaves in the caches.
    BoardUtility::RenderAnalysis(caches, &state, colours);
    std::printf("\n== %s\n", title);
    const char symbols[] = {'#', 'o', 'R', 'G'};
    std::printf("   owners near the centre (one character per 0.25 units; '.' unowned, upper case = a stone)\n");
    // Runs from high y to low, so the top line is the highest y. Steps of 0.25 are exact in binary
    // floating point, which lets the stone test below compare with ==. Each side has 5 / 0.25 + 1
    // = 21 characters.
    for (float y = 11.5f; y >= 6.5f; y -= 0.25f) {
        std::string line = "   ";
        for (float x = 6.5f; x <= 11.5f; x += 0.25f) {
            char ch = '.';
            int label = BoardUtility::GetChainLabelAtLogicalPosition(caches, &state, {x, y});
            // A negative label means no chain owns the point, and the dot stays.
            if (label >= 0) {
                for (const ChainStat& chain : BoardUtility::GetChainStats(caches))
                    if (chain.rootLabel == label) ch = symbols[chain.owner];
            }
            // Runs after the owner lookup so that a stone's letter replaces the symbol of the area
            // it lies in.
            for (int p = 0; p < state.PlayerCount(); ++p)
                for (const StonePlacement& s : state.GetStones(p))
                    if (s.position.x == x && s.position.y == y) ch = p == 0 ? 'B' : 'W';
            line += ch;
        }
        std::printf("%s\n", line.c_str());
    }
    const std::vector<float> areas = BoardUtility::GetPlayerAreasByDominance(caches, state.Size(), state.PlayerCount());
    for (int p = 0; p < state.PlayerCount(); ++p)
        std::printf("   %s: %zu stones, area %.2f\n", players[std::size_t(p)].name.c_str(), state.GetStones(p).size(),
                    areas[std::size_t(p)]);
    for (const ChainStat& chain : BoardUtility::GetChainStats(caches)) std::printf("   chain %s\n", chain.ToString().c_str());
}

// Takes the position by value. The colours are kept in a local for the whole call, since the
// callbacks are built from them and used by the placement.
void Play(const char* title, BoardState start, int player, Vec2 at, BaseCaches* caches,
          const std::vector<PlayerInfo>& players) {
    const std::vector<engine::Rgba> colours = Colours(players);
    PrintPosition(fmt::format("{}: before", title).c_str(), start, caches, colours, players);
    const AnalysisCallbacks cb = AnalysisCallbacks::For(caches, colours);
    BoardStatePtr next;
    const bool placed = start.TryPlaceStone(player, at, cb.getChainStats, cb.getChainLabelAtLogicalPosition,
                                            cb.getStoneChainLabels, next);
    std::printf("\n%s plays (%g, %g): %s\n", players[std::size_t(player)].name.c_str(), at.x, at.y,
                placed ? "accepted" : "refused");
    // The next position is read only after an accepted move; a refused one prints no second map.
    if (placed) PrintPosition(fmt::format("{}: after", title).c_str(), *next, caches, colours, players);
}

} // namespace

void RulesDemo::Print() {
    const std::vector<PlayerInfo> players = GameUtility::MakePlayerInfos(2);
    std::unique_ptr<BaseCaches> caches = BoardUtility::CreateCaches();
    BoardUtility::Initialize(caches.get());

    // Player 1's stone at (9, 9) has player 0 on three sides, and the move at (9, 10) closes the
    // fourth.
    BoardState capture(2, 19);
    capture.AddStone(1, {9, 9}, 1);
    for (Vec2 p : {Vec2{8, 9}, Vec2{10, 9}, Vec2{9, 8}}) capture.AddStone(0, p, 1);
    Play("Capture", capture, 0, {9, 10}, caches.get(), players);

    // Here player 1 holds all four sides of (9, 9), and player 0 plays into the middle.
    BoardState suicide(2, 19);
    for (Vec2 p : {Vec2{8, 9}, Vec2{10, 9}, Vec2{9, 8}, Vec2{9, 10}}) suicide.AddStone(1, p, 1);
    Play("Suicide", suicide, 0, {9, 9}, caches.get(), players);

    // Released only after both examples, which share the caches.
    BoardUtility::Dispose(caches.get());
}
