// Headless tournament of the computer players: fixed seeds, every move replayed through the rules
// by a referee with caches of its own.
//
//   tournament [--matches N] [--lines L] [--seed S] [--threads T] [--only NAME]
//
// Pairings (2 players, alternating who moves first): easy, medium and hard against a player of
// uniformly random legal intersections, medium against easy, hard against medium; then 3- and
// 4-player matches with mixed seats. A match ends when every player has passed in a row, or after
// MoveCap moves (counted and reported). Each player's first stone is a random legal intersection. The winner has the most dominated cells; equal is a draw.
#include "board/CpuBoard.h"
#include "match/ai/MoveChooser.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

using game::BoardState;
using game::BoardStatePtr;
using game::ai::MoveChooser;
using game::ai::Strength;

namespace {

enum class Kind { Random, Easy, Medium, Hard };
const char* KindName(Kind k) {
    switch (k) {
    case Kind::Random: return "random";
    case Kind::Easy: return "easy";
    case Kind::Medium: return "medium";
    case Kind::Hard: return "hard";
    }
    return "?";
}

// The referee: the full rules over caches of its own.
struct Referee {
    game::CpuBoard board;
    game::CpuBoardCaches caches;
    std::vector<engine::Rgba> colours{{0, 0, 0, 1}, {1, 1, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}};
    Referee() {
        caches.deviceTextures = false;
        board.Initialize(&caches);
    }
    ~Referee() { board.Dispose(&caches); }
    void Analyse(const BoardState& s) { board.RenderAnalysis(&caches, &s, colours); }
    bool Place(const BoardState& s, int player, engine::Vec2 p, BoardStatePtr& out) {
        return s.TryPlaceStone(
            player, p, [&](const BoardState& x) { Analyse(x); return board.GetChainStats(&caches); },
            [&](const BoardState& x, engine::Vec2 q) { Analyse(x); return board.GetChainLabelAtLogicalPosition(&caches, &x, q); },
            [&](const BoardState& x) { Analyse(x); return board.GetStoneChainLabels(&caches, &x); }, out);
    }
    std::vector<int> Cells(const BoardState& s) {
        Analyse(s);
        return {caches.areaPixelCountBuffer.begin(), caches.areaPixelCountBuffer.begin() + s.PlayerCount()};
    }
};

bool SameStones(const BoardState& a, const BoardState& b) {
    if (a.PlayerCount() != b.PlayerCount()) return false;
    for (int i = 0; i < a.PlayerCount(); ++i) {
        const auto& x = a.GetStones(i);
        const auto& y = b.GetStones(i);
        if (x.size() != y.size()) return false;
        for (std::size_t j = 0; j < x.size(); ++j)
            if (x[j].position.x != y[j].position.x || x[j].position.y != y[j].position.y) return false;
    }
    return true;
}

struct Timing {
    double total = 0, worst = 0;
    long count = 0;
    void Add(double ms) {
        total += ms;
        worst = std::max(worst, ms);
        ++count;
    }
};

// Every player's first stones are random legal intersections (seeded), so that matches between
// the deterministic strengths differ.
constexpr int OpeningMoves = 1;

struct MatchResult {
    std::vector<int> cells;
    int moves = 0;
    bool capped = false;
    int violations = 0; // moves the referee refused, or whose result differs from the chooser's
    std::vector<Timing> timing; // per seat
};

MatchResult PlayMatch(const std::vector<Kind>& seats, int lines, std::uint32_t seed) {
    const int n = int(seats.size());
    const int moveCap = 3 * lines * lines;
    Referee ref;
    std::vector<std::unique_ptr<MoveChooser>> choosers;
    for (int i = 0; i < n; ++i) {
        const Kind k = seats[std::size_t(i)];
        choosers.push_back(k == Kind::Random ? nullptr
                                             : std::make_unique<MoveChooser>(k == Kind::Easy     ? Strength::Easy
                                                                             : k == Kind::Medium ? Strength::Medium
                                                                                                 : Strength::Hard,
                                                                             seed * 7919u + std::uint32_t(i)));
    }
    std::mt19937 rng(seed);
    BoardStatePtr state = std::make_shared<BoardState>(n, lines);
    MatchResult r;
    r.timing.resize(std::size_t(n));
    int passes = 0, player = 0;
    while (passes < n) {
        if (r.moves >= moveCap) {
            r.capped = true;
            break;
        }
        ++r.moves;
        bool pass = true;
        BoardStatePtr next;
        if (!choosers[std::size_t(player)] || r.moves <= OpeningMoves * n) {
            std::vector<engine::Vec2> pts;
            for (int y = 0; y < lines; ++y)
                for (int x = 0; x < lines; ++x) pts.push_back({float(x), float(y)});
            std::shuffle(pts.begin(), pts.end(), rng);
            for (engine::Vec2 p : pts)
                if (!state->HasStoneOverlap(p, -1) && ref.Place(*state, player, p, next)) {
                    pass = false;
                    break;
                }
        } else {
            const auto t0 = std::chrono::steady_clock::now();
            const game::ai::MoveChoice c = choosers[std::size_t(player)]->Choose(*state, player);
            r.timing[std::size_t(player)].Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            if (!c.pass) {
                if (ref.Place(*state, player, c.position, next) && SameStones(*next, *c.result)) pass = false;
                else ++r.violations;
            }
        }
        if (pass) {
            ++passes;
        } else {
            passes = 0;
            state = next;
        }
        player = (player + 1) % n;
    }
    r.cells = ref.Cells(*state);
    return r;
}

struct Pairing {
    std::string name;
    std::vector<Kind> kinds; // the seats before rotation; seat 0's kind is the one counted
};

} // namespace

int main(int argc, char** argv) {
    int matches = 100, lines = 9, threads = 2, multiMatches = 20;
    std::uint32_t seed = 20261223;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--matches")) matches = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--multi")) multiMatches = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--lines")) lines = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seed")) seed = std::uint32_t(std::atoll(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--threads")) threads = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--only")) only = argv[i + 1];
    }
    const std::vector<Pairing> pairings{
        {"easy-random", {Kind::Easy, Kind::Random}},     {"medium-random", {Kind::Medium, Kind::Random}},
        {"hard-random", {Kind::Hard, Kind::Random}},     {"medium-easy", {Kind::Medium, Kind::Easy}},
        {"hard-medium", {Kind::Hard, Kind::Medium}},
        {"three-mixed", {Kind::Hard, Kind::Medium, Kind::Easy}},
        {"four-mixed", {Kind::Hard, Kind::Medium, Kind::Easy, Kind::Random}},
    };
    std::printf("lines %d, seed %u, %d two-player matches per pairing, %d per multi-player pairing\n", lines, seed, matches,
                multiMatches);
    for (const Pairing& pairing : pairings) {
        if (!only.empty() && pairing.name != only) continue;
        const int n = int(pairing.kinds.size());
        const int count = n == 2 ? matches : multiMatches;
        std::vector<MatchResult> results(static_cast<std::size_t>(count));
        std::atomic<int> next{0};
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back([&] {
                for (int m; (m = next++) < count;) {
                    // Rotate the seats: match m has seat kind (i + m) mod n at player i.
                    std::vector<Kind> seats(static_cast<std::size_t>(n));
                    for (int i = 0; i < n; ++i) seats[std::size_t(i)] = pairing.kinds[std::size_t((i + m) % n)];
                    results[std::size_t(m)] = PlayMatch(seats, lines, seed + std::uint32_t(m));
                }
            });
        for (auto& t : pool) t.join();
        // Tally by kind index in pairing.kinds.
        std::vector<int> wins(std::size_t(n), 0);
        std::vector<Timing> timing(static_cast<std::size_t>(n));
        int draws = 0, capped = 0, violations = 0;
        long moves = 0;
        for (int m = 0; m < count; ++m) {
            const MatchResult& r = results[std::size_t(m)];
            const int best = *std::max_element(r.cells.begin(), r.cells.end());
            const int winners = int(std::count(r.cells.begin(), r.cells.end(), best));
            for (int i = 0; i < n; ++i) {
                const int kind = (i + m) % n;
                if (winners == 1 && r.cells[std::size_t(i)] == best) ++wins[std::size_t(kind)];
                const Timing& t = r.timing[std::size_t(i)];
                timing[std::size_t(kind)].total += t.total;
                timing[std::size_t(kind)].count += t.count;
                timing[std::size_t(kind)].worst = std::max(timing[std::size_t(kind)].worst, t.worst);
            }
            if (winners > 1) ++draws;
            capped += r.capped;
            violations += r.violations;
            moves += r.moves;
        }
        std::printf("%-14s %4d matches:", pairing.name.c_str(), count);
        for (int i = 0; i < n; ++i)
            std::printf(" %s %d (%.1f%%)", KindName(pairing.kinds[std::size_t(i)]), wins[std::size_t(i)],
                        100.0 * wins[std::size_t(i)] / count);
        std::printf(", draws %d, capped %d, rule violations %d, moves/match %.1f\n", draws, capped, violations,
                    double(moves) / count);
        for (int i = 0; i < n; ++i)
            if (pairing.kinds[std::size_t(i)] != Kind::Random && timing[std::size_t(i)].count)
                std::printf("    %-6s move time mean %.1f ms, worst %.1f ms\n", KindName(pairing.kinds[std::size_t(i)]),
                            timing[std::size_t(i)].total / timing[std::size_t(i)].count, timing[std::size_t(i)].worst);
        std::fflush(stdout);
    }
    return 0;
}
