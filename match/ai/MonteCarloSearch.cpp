#include "match/ai/MonteCarloSearch.h"

#include "board/CpuBoard.h"
#include "board/IncrementalAnalysis.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace game::ai {
namespace {

// SplitMix64: the same numbers on every compiler and library (the standard distributions are not).
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n), n > 0.
    int Below(int n) { return int(((Next() >> 32) * std::uint64_t(n)) >> 32); }

private:
    std::uint64_t state;
};

constexpr std::int32_t NoPoint = -1;

class Tree {
public:
    Tree(IncrementalAnalysis& analysis, const BoardState& root, int player,
         const std::vector<MonteCarloSearch::RootMove>& moves, std::uint64_t seed, const std::atomic<bool>* cancel);
    void Run(int playouts);
    void AddRootCounts(MonteCarloSearch::RootCounts& out) const;

private:
    struct Node {
        std::int32_t first = -1;    // children in the arena, first..first + count
        std::int32_t count = 0;
        std::int32_t point = NoPoint; // the move that led here; the pass is passPoint
        float visits = 0.0f;
        float wins = 0.0f;          // for the player who made the move
        float amafVisits = 0.0f;
        float amafWins = 0.0f;
        std::uint8_t toMove = 0;
        std::uint8_t passes = 0;    // passes in a row that led here
        bool refused = false;       // the rules refuse the move in its parent's position
    };
    struct Played {
        std::int32_t point;
        int player;
    };

    void Expand(std::int32_t node);
    std::int32_t Select(std::int32_t node);
    // Plays a point for `player` on the analysis; false when the rules refuse it.
    bool Play(int player, std::int32_t point);
    void Playout(int player, int passes);
    void Rewards(std::vector<double>& out) const;
    void RecomputeBlocked();
    // On or beside unowned ground: the point's cell or one half a line away has no owner.
    bool Frontier(std::int32_t point) const {
        const std::int32_t* owner = analysis.Owners().data();
        if (owner[cellOf[std::size_t(point)]] < 0) return true;
        for (std::size_t k = 0; k < 8; ++k)
            if (owner[nearOf[8 * std::size_t(point) + k]] < 0) return true;
        return false;
    }
    bool Stopped() const { return cancel && cancel->load(std::memory_order_relaxed); }

    IncrementalAnalysis& analysis;
    IncrementalAnalysis rootAnalysis;
    Random random;
    const std::atomic<bool>* cancel;
    int players;
    int lines;
    std::int32_t passPoint;
    std::vector<Node> nodes;
    std::vector<engine::Vec2> offGrid;     // root moves off the grid: point passPoint + 1 + i
    std::vector<std::int32_t> cellOf;      // per point, its analysis cell
    std::vector<std::int32_t> nearOf;      // per point, the cells half a line away in 8 directions
    std::vector<std::uint8_t> blocked;     // per point: a stone stands within the collision distance
    std::vector<std::uint8_t> rootBlocked;
    std::vector<std::int32_t> candidates;
    std::vector<Played> line;              // this play-out's moves from the root (passes left out)
    std::vector<std::int32_t> path;
    std::vector<std::size_t> lineAt;       // per node of the path that chose a move: where its move is in `line`
    std::vector<std::uint32_t> seenMark;   // per point: the play-out that marked it last
    std::vector<std::uint8_t> firstPlayer; // per point: who played it first from the node backed up
    std::uint32_t playoutIndex = 0;
    std::vector<double> reward;
};

Tree::Tree(IncrementalAnalysis& a, const BoardState& root, int player,
           const std::vector<MonteCarloSearch::RootMove>& moves, std::uint64_t seed, const std::atomic<bool>* cancelFlag)
    : analysis(a), random(seed), cancel(cancelFlag), players(root.PlayerCount()), lines(int(root.Size())),
      passPoint(lines * lines) {
    analysis.Reset(root);
    rootAnalysis = analysis;
    cellOf.resize(std::size_t(passPoint));
    for (int y = 0; y < lines; ++y)
        for (int x = 0; x < lines; ++x)
        {
            cellOf[std::size_t(x + lines * y)] = CpuBoard::LogicalPositionToPixelIndex(root.Size(), {float(x), float(y)});
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0) continue;
                    const float nx = std::clamp(float(x) + 0.5f * float(dx), 0.0f, root.Size() - 1.0f);
                    const float ny = std::clamp(float(y) + 0.5f * float(dy), 0.0f, root.Size() - 1.0f);
                    nearOf.push_back(CpuBoard::LogicalPositionToPixelIndex(root.Size(), {nx, ny}));
                }
        }
    blocked.assign(std::size_t(passPoint), 0);
    RecomputeBlocked();
    rootBlocked = blocked;
    seenMark.assign(std::size_t(passPoint), 0);
    firstPlayer.assign(std::size_t(passPoint), 0);
    reward.assign(std::size_t(players), 0.0);
    nodes.reserve(1024);
    Node r;
    r.toMove = std::uint8_t(player);
    r.first = 1;
    r.count = std::int32_t(moves.size());
    nodes.push_back(r);
    // The root's moves: intersections by their point, stones off the grid after the pass.
    for (const MonteCarloSearch::RootMove& m : moves) {
        Node c;
        const bool onGrid = m.position.x == std::floor(m.position.x) && m.position.y == std::floor(m.position.y);
        if (m.pass) c.point = passPoint;
        else if (onGrid) c.point = std::int32_t(m.position.x) + lines * std::int32_t(m.position.y);
        else {
            c.point = passPoint + 1 + std::int32_t(offGrid.size());
            offGrid.push_back(m.position);
        }
        c.toMove = std::uint8_t((player + 1) % players);
        c.passes = std::uint8_t(m.pass ? 1 : 0);
        c.visits = MonteCarloSearch::PriorVisits;
        c.wins = MonteCarloSearch::PriorVisits * m.prior;
        nodes.push_back(c);
    }
}

void Tree::RecomputeBlocked() {
    std::fill(blocked.begin(), blocked.end(), std::uint8_t(0));
    for (int p = 0; p < players; ++p)
        for (const StonePlacement& s : analysis.Stones(p)) {
            // Only intersections within one line can be this close.
            const int x0 = std::max(0, int(std::floor(s.position.x - 1.0f)));
            const int y0 = std::max(0, int(std::floor(s.position.y - 1.0f)));
            for (int y = y0; y <= std::min(lines - 1, y0 + 2); ++y)
                for (int x = x0; x <= std::min(lines - 1, x0 + 2); ++x) {
                    const float dx = s.position.x - float(x);
                    const float dy = s.position.y - float(y);
                    if (dx * dx + dy * dy < BoardState::StoneCollisionDiameterSquared) blocked[std::size_t(x + lines * y)] = 1;
                }
        }
}

void Tree::Expand(std::int32_t at) {
    const std::int32_t first = std::int32_t(nodes.size());
    const int mover = nodes[std::size_t(at)].toMove;
    const int passes = nodes[std::size_t(at)].passes;
    for (std::int32_t p = 0; p <= passPoint; ++p) {
        if (p < passPoint && (blocked[std::size_t(p)] || !Frontier(p))) continue;
        Node c;
        c.point = p;
        c.toMove = std::uint8_t((mover + 1) % players);
        c.passes = std::uint8_t(p == passPoint ? passes + 1 : 0);
        nodes.push_back(c);
    }
    const std::int32_t count = std::int32_t(nodes.size()) - first;
    // A random order, so that equal values do not favour one corner.
    for (std::int32_t i = count - 1; i > 0; --i)
        std::swap(nodes[std::size_t(first + i)], nodes[std::size_t(first + random.Below(i + 1))]);
    nodes[std::size_t(at)].first = first;
    nodes[std::size_t(at)].count = count;
}

std::int32_t Tree::Select(std::int32_t at) {
    const Node& n = nodes[std::size_t(at)];
    const double logN = std::log(double(n.visits) + 1.0);
    std::int32_t best = -1;
    double bestValue = -1e300;
    for (std::int32_t i = n.first; i < n.first + n.count; ++i) {
        const Node& c = nodes[std::size_t(i)];
        if (c.refused) continue;
        const double q = c.visits > 0 ? double(c.wins) / c.visits : 0.5;
        double v = q;
        if (c.amafVisits > 0) {
            const double blend = MonteCarloSearch::MoveBlend;
            const double beta = std::sqrt(blend / (3.0 * c.visits + blend));
            v = (1.0 - beta) * q + beta * (double(c.amafWins) / c.amafVisits);
        }
        v += MonteCarloSearch::Exploration * std::sqrt(logN / (double(c.visits) + 1.0));
        if (v > bestValue) {
            bestValue = v;
            best = i;
        }
    }
    return best;
}

bool Tree::Play(int player, std::int32_t point) {
    const bool onGrid = point < passPoint;
    const engine::Vec2 p = onGrid ? engine::Vec2{float(point % lines), float(point / lines)}
                                  : offGrid[std::size_t(point - passPoint - 1)];
    if (!analysis.TryPlay(player, p)) return false;
    if (analysis.LastMove().capturedStones > 0 || !onGrid) RecomputeBlocked();
    else blocked[std::size_t(point)] = 1;
    if (onGrid) line.push_back({point, player});
    return true;
}

void Tree::Playout(int player, int passes) {
    const int cap = MonteCarloSearch::PlayoutMoves;
    for (int moves = 0; passes < players && moves < cap; ++moves) {
        candidates.clear();
        for (std::int32_t p = 0; p < passPoint; ++p) {
            if (!blocked[std::size_t(p)] && Frontier(p)) candidates.push_back(p);
        }
        bool placed = false;
        while (!candidates.empty()) {
            const int k = random.Below(int(candidates.size()));
            if (Play(player, candidates[std::size_t(k)])) {
                placed = true;
                break;
            }
            candidates[std::size_t(k)] = candidates.back();
            candidates.pop_back();
        }
        passes = placed ? 0 : passes + 1;
        player = (player + 1) % players;
    }
}

void Tree::Rewards(std::vector<double>& out) const {
    const auto& cells = analysis.AreaCounts();
    int best = 0;
    long total = 0;
    for (int i = 0; i < players; ++i) {
        best = std::max(best, cells[std::size_t(i)]);
        total += cells[std::size_t(i)];
    }
    int winners = 0;
    for (int i = 0; i < players; ++i) winners += cells[std::size_t(i)] == best;
    for (int i = 0; i < players; ++i) {
        const double win = cells[std::size_t(i)] == best ? 1.0 / winners : 0.0;
        const double share = total > 0 ? double(cells[std::size_t(i)]) / double(total) : 1.0 / players;
        out[std::size_t(i)] = MonteCarloSearch::WinWeight * win + (1.0 - MonteCarloSearch::WinWeight) * share;
    }
}

void Tree::Run(int playouts) {
    for (int it = 0; it < playouts && !Stopped(); ++it) {
        path.assign(1, 0);
        lineAt.clear();
        line.clear();
        std::int32_t at = 0;
        // Down the tree while the node has been visited before (expanding it then) and the match goes on.
        while (nodes[std::size_t(at)].passes < players) {
            if (nodes[std::size_t(at)].count == 0) {
                if (at != 0 && nodes[std::size_t(at)].visits < 1.0f) break;
                Expand(at);
            }
            lineAt.push_back(line.size());
            std::int32_t next;
            while (true) {
                next = Select(at);
                if (next < 0) break;
                const Node& c = nodes[std::size_t(next)];
                if (c.point == passPoint || Play(nodes[std::size_t(at)].toMove, c.point)) break;
                nodes[std::size_t(next)].refused = true;
            }
            if (next < 0) {
                lineAt.pop_back();
                break;
            }
            at = next;
            path.push_back(at);
        }
        const Node& leaf = nodes[std::size_t(at)];
        if (leaf.passes < players) Playout(leaf.toMove, leaf.passes);
        Rewards(reward);

        // Back up: every node's own counts, and for the children of each node the AMAF counts of
        // the moves its player made first at that point later in this play-out.
        ++playoutIndex;
        std::size_t marked = line.size();
        for (std::size_t d = path.size(); d-- > 0;) {
            Node& n = nodes[std::size_t(path[d])];
            n.visits += 1.0f;
            if (d > 0) n.wins += float(reward[nodes[std::size_t(path[d - 1])].toMove]);
            if (d >= lineAt.size()) continue; // the leaf: no move chosen from it
            for (; marked > lineAt[d]; --marked) {
                const Played& m = line[marked - 1];
                seenMark[std::size_t(m.point)] = playoutIndex;
                firstPlayer[std::size_t(m.point)] = std::uint8_t(m.player);
            }
            const int mover = n.toMove;
            const float r = float(reward[std::size_t(mover)]);
            for (std::int32_t i = n.first; i < n.first + n.count; ++i) {
                Node& c = nodes[std::size_t(i)];
                if (c.point >= passPoint || seenMark[std::size_t(c.point)] != playoutIndex ||
                    firstPlayer[std::size_t(c.point)] != mover)
                    continue;
                c.amafVisits += 1.0f;
                c.amafWins += r;
            }
        }
        analysis = rootAnalysis; // cheaper than taking every move back
        blocked = rootBlocked;
    }
}

void Tree::AddRootCounts(MonteCarloSearch::RootCounts& out) const {
    const Node& root = nodes[0];
    for (std::int32_t i = 0; i < root.count; ++i) {
        const Node& c = nodes[std::size_t(root.first + i)];
        out.visits[std::size_t(i)] += c.visits;
        out.wins[std::size_t(i)] += c.wins;
    }
}

} // namespace

MonteCarloSearch::RootCounts MonteCarloSearch::Search(const BoardState& state, int player,
                                                      const std::vector<RootMove>& moves, const MonteCarloBudget& budget,
                                                      std::uint64_t seed, int threads, const std::atomic<bool>* cancel) {
    RootCounts total;
    total.visits.assign(moves.size(), 0.0);
    total.wins.assign(moves.size(), 0.0);
    const int trees = std::max(1, budget.trees);
    std::vector<RootCounts> counts(std::size_t(trees), total);
    std::atomic<int> next{0};
    const auto work = [&] {
        IncrementalAnalysis analysis;
        for (int i; (i = next++) < trees;) {
            Random seeds(seed + std::uint64_t(i) * 0xD1B54A32D192ED03ull);
            Tree tree(analysis, state, player, moves, seeds.Next(), cancel);
            // The play-outs split evenly; the first trees take what is left over.
            tree.Run(budget.playouts / trees + (i < budget.playouts % trees ? 1 : 0));
            tree.AddRootCounts(counts[std::size_t(i)]);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < std::min(threads, trees); ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    for (const RootCounts& c : counts)
        for (std::size_t i = 0; i < moves.size(); ++i) {
            total.visits[i] += c.visits[i];
            total.wins[i] += c.wins[i];
        }
    return total;
}

} // namespace game::ai
