#include "tools/tournament/UctPlayer.h"

#include "board/IncrementalAnalysis.h"
#include "match/ai/MatchPositions.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tournament {

using game::BoardState;
using game::BoardStatePtr;

namespace {
constexpr engine::Vec2 PassMove{-1.0f, -1.0f};
bool IsPass(engine::Vec2 p) { return p.x < 0.0f; }

// The intersections no stone overlaps (BoardState::HasStoneOverlap), kept as a count of the
// stones over each intersection while a play-out goes on.
class FreeIntersections {
public:
    // Counts the stones of the position the analysis holds.
    void Reset(const game::IncrementalAnalysis& a) {
        lines = int(a.Size());
        covers.assign(std::size_t(lines) * std::size_t(lines), 0);
        for (int player = 0; player < a.PlayerCount(); ++player)
            for (const game::StonePlacement& s : a.Stones(player)) Cover(s.position);
    }

    // After a successful TryPlay: its stone, or everything again when it captured.
    void Played(const game::IncrementalAnalysis& a) {
        const game::IncrementalAnalysis::Move& m = a.LastMove();
        if (m.capturedStones > 0) {
            Reset(a);
        } else {
            Cover(m.position);
        }
    }

    // The free intersections in board order, row by row.
    void List(std::vector<engine::Vec2>& free) const {
        free.clear();
        for (int y = 0; y < lines; ++y)
            for (int x = 0; x < lines; ++x)
                if (covers[std::size_t(y * lines + x)] == 0) free.push_back({float(x), float(y)});
    }

private:
    // Intersections closer than a unit to p in both axes are the only ones it can overlap.
    void Cover(engine::Vec2 p) {
        const float top = float(lines - 1);
        const int x0 = int(std::floor(std::clamp(p.x - 1.0f, 0.0f, top)));
        const int x1 = int(std::ceil(std::clamp(p.x + 1.0f, 0.0f, top)));
        const int y0 = int(std::floor(std::clamp(p.y - 1.0f, 0.0f, top)));
        const int y1 = int(std::ceil(std::clamp(p.y + 1.0f, 0.0f, top)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float dx = p.x - float(x);
                const float dy = p.y - float(y);
                if (dx * dx + dy * dy < BoardState::StoneCollisionDiameterSquared) ++covers[std::size_t(y * lines + x)];
            }
    }

    int lines = 0;
    std::vector<std::uint16_t> covers; // stones over each intersection, row by row
};
} // namespace

struct UctPlayer::Node {
    BoardStatePtr state;
    int toMove = 0;   // the player to move here
    int passes = 0;   // passes in a row that led here
    engine::Vec2 move = PassMove; // the move that led here
    std::vector<engine::Vec2> untried;
    std::vector<std::unique_ptr<Node>> children;
    double visits = 0;
    double reward = 0; // summed for the player who made `move`
    bool expanded = false;
};

UctPlayer::UctPlayer(int n, std::uint32_t seed)
    : playouts(n), rng(seed), analysis(std::make_unique<game::IncrementalAnalysis>()) {}

UctPlayer::~UctPlayer() = default;

std::vector<double> UctPlayer::Rewards() {
    const int n = analysis->PlayerCount();
    const auto& cells = analysis->AreaCounts();
    const int best = *std::max_element(cells.begin(), cells.begin() + n);
    const int winners = int(std::count(cells.begin(), cells.begin() + n, best));
    std::vector<double> r(std::size_t(n), 0.0);
    for (int i = 0; i < n; ++i)
        if (cells[std::size_t(i)] == best) r[std::size_t(i)] = 1.0 / winners;
    return r;
}

std::vector<double> UctPlayer::Playout(int player, int passes) {
    game::IncrementalAnalysis& a = *analysis;
    const int n = a.PlayerCount();
    const int lines = int(a.Size());
    const int cap = PlayoutMovesPerCell * lines * lines;
    FreeIntersections open;
    open.Reset(a);
    std::vector<engine::Vec2> free;
    for (int moves = 0; passes < n && moves < cap; ++moves) {
        open.List(free);
        bool placed = false;
        while (true) {
            std::uniform_int_distribution<int> pick(0, int(free.size())); // the last value is the pass
            const int k = pick(rng);
            if (k == int(free.size())) break;
            if (a.TryPlay(player, free[std::size_t(k)])) {
                open.Played(a);
                a.ForgetMoves(); // a play-out is never taken back
                placed = true;
                break;
            }
            free[std::size_t(k)] = free.back();
            free.pop_back();
        }
        passes = placed ? 0 : passes + 1;
        player = (player + 1) % n;
    }
    return Rewards();
}

void UctPlayer::Expand(Node& node) {
    node.expanded = true;
    const int lines = int(node.state->Size());
    for (int y = 0; y < lines; ++y)
        for (int x = 0; x < lines; ++x)
            if (!node.state->HasStoneOverlap({float(x), float(y)}, -1)) node.untried.push_back({float(x), float(y)});
    node.untried.push_back(PassMove);
    std::shuffle(node.untried.begin(), node.untried.end(), rng);
}

bool UctPlayer::Choose(const BoardState& state, int player, const game::ai::MatchPositions* played, engine::Vec2& move,
                       BoardStatePtr& result) {
    const int n = state.PlayerCount();
    Node rootNode;
    rootNode.state = std::make_shared<BoardState>(state);
    rootNode.toMove = player;
    for (int it = 0; it < playouts; ++it) {
        std::vector<Node*> path{&rootNode};
        Node* node = &rootNode;
        const Node* inAnalysis = nullptr; // the node whose position the analysis holds
        // Descend while every move of the node has a child.
        while (true) {
            if (node->passes >= n) break; // the match is over here
            if (!node->expanded) Expand(*node);
            // Add a child if a move is left untried (refused moves are dropped on the way).
            Node* added = nullptr;
            bool loaded = false; // the analysis holds node's position
            while (!node->untried.empty() && !added) {
                const engine::Vec2 m = node->untried.back();
                node->untried.pop_back();
                auto child = std::make_unique<Node>();
                child->move = m;
                child->toMove = (node->toMove + 1) % n;
                if (IsPass(m)) {
                    child->state = node->state;
                    child->passes = node->passes + 1;
                } else {
                    if (node->state->HasStoneOverlap(m, -1)) continue;
                    if (!loaded) analysis->Reset(*node->state);
                    loaded = true;
                    if (!analysis->TryPlay(node->toMove, m)) continue;
                    BoardStatePtr next = analysis->ToState();
                    if (node == &rootNode && played && played->Contains(*next)) {
                        analysis->Undo();
                        continue;
                    }
                    child->state = next;
                    inAnalysis = child.get();
                }
                added = child.get();
                node->children.push_back(std::move(child));
            }
            if (added) {
                node = added;
                path.push_back(node);
                break;
            }
            if (node->children.empty()) break;
            Node* best = nullptr;
            double bestValue = -1.0;
            const double logN = std::log(std::max(1.0, node->visits));
            for (const auto& c : node->children) {
                const double v = c->reward / c->visits + ExplorationC * std::sqrt(logN / c->visits);
                if (v > bestValue) {
                    bestValue = v;
                    best = c.get();
                }
            }
            node = best;
            path.push_back(node);
        }
        if (node != inAnalysis) analysis->Reset(*node->state);
        const std::vector<double> r = node->passes >= n ? Rewards() : Playout(node->toMove, node->passes);
        for (std::size_t i = 0; i < path.size(); ++i) {
            Node* p = path[i];
            p->visits += 1;
            if (i > 0) p->reward += r[std::size_t(path[i - 1]->toMove)];
        }
    }
    const Node* best = nullptr;
    for (const auto& c : rootNode.children)
        if (!best || c->visits > best->visits) best = c.get();
    if (!best || IsPass(best->move)) return false;
    move = best->move;
    result = best->state;
    return true;
}

} // namespace tournament
