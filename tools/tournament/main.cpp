// Headless tournament of the computer players: fixed seeds, every move replayed through the rules
// by a referee with caches of its own. Run with --help for the options.
//
// A player is named by a kind: random (uniformly random legal intersections), easy, medium, hard,
// hardcN (hard with a chain penalty of N hundredths of a unit squared), previous (the three-move
// search hard had before the threat search), or uctN (the plain UCT sparring partner with N
// play-outs a move, UctPlayer.h). Two-player pairings alternate who moves first; 3- and 4-player
// ones rotate the seats. Each player's first stone is a random legal
// intersection (seeded), so that matches between deterministic players differ. A match ends
// when every player has passed in a row, or is cut after the move cap (stated in the output with
// the number of matches it cut) and scored as it stands. The winner has the most dominated
// cells; equal is a draw. Moves whose search ran into the chooser's wall-clock safety net are
// counted in the summary (such a match is not reproducible: suspending the process can cause it).
// Exits with 1 when any move was refused by the referee or differed from the player's result,
// with 2 on bad arguments.
#include "board/CpuBoard.h"
#include "match/ai/MatchPositions.h"
#include "match/ai/MoveChooser.h"
#include "tools/tournament/UctPlayer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

using game::BoardState;
using game::BoardStatePtr;
using game::ai::MatchPositions;
using game::ai::MoveChooser;
using game::ai::Strength;

namespace {

constexpr const char* Usage =
    "usage: tournament [options]\n"
    "  --matches N         two-player matches per pairing (default 100)\n"
    "  --multi N           matches per 3- or 4-player pairing (default 20)\n"
    "  --lines L           board lines, 2..19 (default 9)\n"
    "  --seed S            seed of the first match (default 20261223)\n"
    "  --threads T         matches played at once (default 2)\n"
    "  --search-threads T  threads of each hard search (default 1)\n"
    "  --cap M             moves after which a match is cut (default 10 x lines^2)\n"
    "  --only NAME         only the default pairing of that name\n"
    "  --pair A,B[,C[,D]]  play this pairing instead of the defaults (kinds: random, easy,\n"
    "                      medium, hard, hardcN, previous, uctN, shapeW1-W2-.../T/D[p][cN],\n"
    "                      mctsN[/T[/K]]); may be given more than once\n"
    "  --progress          every match's cells on stderr as it ends\n"
    "  --log               every move of every match on stderr\n"
    "  --help              this text\n";

enum class Kind { Random, Easy, Medium, Hard, Previous, Uct, Shape, MonteCarlo };

struct SeatKind {
    Kind kind = Kind::Random;
    int playouts = 0; // uct
    game::ai::SearchShape shape; // shape
    game::ai::MonteCarloBudget budget; // mcts
    std::string text;            // shape, mcts, hardcN: as given
    int chainPenalty = -1;       // hardcN, shape...cN: N (-1: the level's own)
    std::string Name() const {
        switch (kind) {
        case Kind::Random: return "random";
        case Kind::Easy: return "easy";
        case Kind::Medium: return "medium";
        case Kind::Hard: return chainPenalty < 0 ? "hard" : text;
        case Kind::Previous: return "previous";
        case Kind::Uct: return "uct" + std::to_string(playouts);
        case Kind::Shape:
        case Kind::MonteCarlo: return text;
        }
        return "?";
    }
};

std::optional<SeatKind> ParseKind(const std::string& s) {
    if (s == "random") return SeatKind{Kind::Random, 0, {}, {}, {}};
    if (s == "easy") return SeatKind{Kind::Easy, 0, {}, {}, {}};
    if (s == "medium") return SeatKind{Kind::Medium, 0, {}, {}, {}};
    if (s == "hard") return SeatKind{Kind::Hard, 0, {}, {}, {}};
    // hardcN: hard with a chain penalty of N hundredths of a unit squared (MoveChooser::SetChainPenalty).
    if (s.rfind("hardc", 0) == 0 && s.size() > 5 && s.size() < 10 && s.find_first_not_of("0123456789", 5) == std::string::npos)
        return SeatKind{Kind::Hard, 0, {}, {}, s, std::stoi(s.substr(5))};
    if (s == "previous") return SeatKind{Kind::Previous, 0, {}, {}, {}};
    if (s.rfind("uct", 0) == 0 && s.size() > 3 && s.find_first_not_of("0123456789", 3) == std::string::npos &&
        s.size() < 10)
        return SeatKind{Kind::Uct, std::stoi(s.substr(3)), {}, {}, {}};
    // mctsN[/T[/K]]: the Monte-Carlo search with N play-outs a move over T trees, K root moves (MonteCarloSearch.h).
    if (s.rfind("mcts", 0) == 0) {
        std::vector<int> v;
        for (std::size_t from = 4;;) {
            const std::size_t to = s.find('/', from);
            const std::string part = s.substr(from, to == std::string::npos ? std::string::npos : to - from);
            if (part.empty() || part.size() > 7 || part.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
            v.push_back(std::stoi(part));
            if (to == std::string::npos) break;
            from = to + 1;
        }
        if (v.size() > 3 || v[0] < 1 || (v.size() > 1 && v[1] < 1)) return std::nullopt;
        SeatKind k;
        k.kind = Kind::MonteCarlo;
        k.text = s;
        k.budget = {v[0], v.size() > 1 ? v[1] : 1, v.size() > 2 ? v[2] : 0};
        return k;
    }
    // shapeW1-W2-.../T/D[p][cN]: a search of those widths, threats and defences (see
    // ThreatSearch.h), with a chain penalty of N hundredths of a unit squared.
    if (s.rfind("shape", 0) == 0) {
        const auto split = [](const std::string& text, char by) {
            std::vector<std::string> parts;
            for (std::size_t from = 0;;) {
                const std::size_t to = text.find(by, from);
                parts.push_back(text.substr(from, to - from));
                if (to == std::string::npos) return parts;
                from = to + 1;
            }
        };
        const auto whole = [](const std::string& t) { return !t.empty() && t.size() < 4 && t.find_first_not_of("0123456789") == std::string::npos; };
        int penalty = -1;
        std::string body = s.substr(5);
        if (const std::size_t c = body.find('c'); c != std::string::npos) {
            if (!whole(body.substr(c + 1))) return std::nullopt;
            penalty = std::stoi(body.substr(c + 1));
            body.resize(c);
        }
        const bool weighPass = !body.empty() && body.back() == 'p'; // shape.../T/Dp: the pass weighed like a move
        const std::vector<std::string> parts = split(body.substr(0, body.size() - weighPass), '/');
        if (parts.size() != 3 || !whole(parts[1]) || !whole(parts[2])) return std::nullopt;
        SeatKind k;
        k.kind = Kind::Shape;
        k.text = s;
        for (const std::string& w : split(parts[0], '-')) {
            if (!whole(w) || std::stoi(w) < 1) return std::nullopt;
            k.shape.widths.push_back(std::stoi(w));
        }
        k.shape.threats = std::stoi(parts[1]);
        k.shape.defences = std::stoi(parts[2]);
        k.shape.weighPass = weighPass;
        k.chainPenalty = penalty;
        return k;
    }
    return std::nullopt;
}

// A whole number in [low, high], or nothing.
std::optional<long long> ParseNumber(const char* text, long long low, long long high) {
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    if (errno || end == text || *end || v < low || v > high) return std::nullopt;
    return v;
}

// The search hard had before the threat search: medium's best 10 moves, each answered by the
// next player's best 6 replies, each by the mover's best answer.
const game::ai::SearchShape PreviousHardShape{{10, 6}, 0, 0, false};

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

struct Timing {
    double total = 0, worst = 0;
    long count = 0;
    void Add(double ms) {
        total += ms;
        worst = std::max(worst, ms);
        ++count;
    }
    void Add(const Timing& t) {
        total += t.total;
        count += t.count;
        worst = std::max(worst, t.worst);
    }
};

constexpr int OpeningMoves = 1; // random legal intersections per player before the players choose

struct MatchResult {
    std::vector<int> cells;
    int moves = 0;
    bool cut = false;
    int violations = 0; // moves the referee refused, or whose result differs from the player's
    int safetyNets = 0; // searches stopped by the chooser's wall-clock safety net (the move may then differ)
    std::vector<Timing> timing; // per seat
};

struct Options {
    int matches = 100, multiMatches = 20, lines = 9, threads = 2, searchThreads = 1, cap = 0;
    bool log = false;      // every move of every match on stderr
    bool progress = false; // every match's cells on stderr as it ends
    std::uint32_t seed = 20261223;
};

MatchResult PlayMatch(const std::vector<SeatKind>& seats, const Options& o, std::uint32_t seed) {
    const int n = int(seats.size());
    Referee ref;
    std::vector<std::unique_ptr<MoveChooser>> choosers;
    std::vector<std::unique_ptr<tournament::UctPlayer>> ucts;
    for (int i = 0; i < n; ++i) {
        const SeatKind& k = seats[std::size_t(i)];
        const std::uint32_t s = seed * 7919u + std::uint32_t(i);
        std::unique_ptr<MoveChooser> c;
        if (k.kind == Kind::Easy) c = std::make_unique<MoveChooser>(Strength::Easy, s);
        else if (k.kind == Kind::Medium) c = std::make_unique<MoveChooser>(Strength::Medium, s);
        else if (k.kind == Kind::Hard) c = std::make_unique<MoveChooser>(Strength::Hard, s);
        else if (k.kind == Kind::Previous) c = std::make_unique<MoveChooser>(PreviousHardShape, s);
        else if (k.kind == Kind::Shape) c = std::make_unique<MoveChooser>(k.shape, s);
        else if (k.kind == Kind::MonteCarlo) c = std::make_unique<MoveChooser>(k.budget, s);
        if (c) c->SetThreads(o.searchThreads);
        if (c && k.chainPenalty >= 0) c->SetChainPenalty(float(k.chainPenalty) / 100.0f); // hardcN, shape...cN
        choosers.push_back(std::move(c));
        ucts.push_back(k.kind == Kind::Uct ? std::make_unique<tournament::UctPlayer>(k.playouts, s) : nullptr);
    }
    std::mt19937 rng(seed);
    BoardStatePtr state = std::make_shared<BoardState>(n, o.lines);
    MatchResult r;
    r.timing.resize(std::size_t(n));
    int passes = 0, player = 0;
    MatchPositions played;
    played.Add(state);
    while (passes < n) {
        if (r.moves >= o.cap) {
            r.cut = true;
            break;
        }
        ++r.moves;
        bool pass = true;
        BoardStatePtr next;
        const std::size_t seat = std::size_t(player);
        double moveMs = 0; // the player's time to choose
        if (seats[seat].kind == Kind::Random || r.moves <= OpeningMoves * n) {
            std::vector<engine::Vec2> pts;
            for (int y = 0; y < o.lines; ++y)
                for (int x = 0; x < o.lines; ++x) pts.push_back({float(x), float(y)});
            std::shuffle(pts.begin(), pts.end(), rng);
            for (engine::Vec2 p : pts)
                if (!state->HasStoneOverlap(p, -1) && ref.Place(*state, player, p, next)) {
                    pass = false;
                    break;
                }
        } else {
            const auto t0 = std::chrono::steady_clock::now();
            bool moved = false;
            engine::Vec2 at;
            BoardStatePtr theirs;
            if (ucts[seat]) {
                moved = ucts[seat]->Choose(*state, player, &played, at, theirs);
            } else {
                const game::ai::MoveChoice c = choosers[seat]->Choose(*state, player, nullptr, &played);
                r.safetyNets += choosers[seat]->SafetyNetReached();
                moved = !c.pass;
                at = c.position;
                theirs = c.result;
            }
            moveMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            r.timing[seat].Add(moveMs);
            if (moved) {
                if (ref.Place(*state, player, at, next) && MatchPositions::SamePosition(*next, *theirs)) pass = false;
                else ++r.violations;
            }
        }
        if (o.log) { // one write a line, so the lines of matches played at once do not mix
            const std::vector<int> cells = ref.Cells(pass ? *state : *next);
            char part[160];
            std::snprintf(part, sizeof part, "match %u move %d: %s (player %d) %s", seed, r.moves,
                          seats[seat].Name().c_str(), player, pass ? "passes" : "plays");
            std::string line = part;
            if (!pass) {
                const auto& mine = next->GetStones(player);
                std::snprintf(part, sizeof part, " (%g, %g)", mine.back().position.x, mine.back().position.y);
                line += part;
            }
            line += ", cells";
            for (int c : cells) line += " " + std::to_string(c);
            std::snprintf(part, sizeof part, ", %.1f ms\n", moveMs);
            line += part;
            std::fputs(line.c_str(), stderr);
        }
        if (pass) {
            ++passes;
        } else {
            passes = 0;
            state = next;
            played.Add(state);
        }
        player = (player + 1) % n;
    }
    r.cells = ref.Cells(*state);
    return r;
}

struct Pairing {
    std::string name;
    std::vector<SeatKind> kinds; // the seats before rotation
};

// Plays a pairing and prints its line; returns the rule violations.
int Run(const Pairing& pairing, const Options& o) {
    const int n = int(pairing.kinds.size());
    const int count = n == 2 ? o.matches : o.multiMatches;
    std::vector<MatchResult> results(static_cast<std::size_t>(count));
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < o.threads; ++t)
        pool.emplace_back([&] {
            for (int m; (m = next++) < count;) {
                // Rotate the seats: match m has seat kind (i + m) mod n at player i.
                std::vector<SeatKind> seats(static_cast<std::size_t>(n));
                for (int i = 0; i < n; ++i) seats[std::size_t(i)] = pairing.kinds[std::size_t((i + m) % n)];
                const MatchResult r = PlayMatch(seats, o, o.seed + std::uint32_t(m));
                if (o.progress) {
                    std::string line = pairing.name + " match " + std::to_string(m) + ":";
                    for (int i = 0; i < n; ++i) line += " " + seats[std::size_t(i)].Name() + " " + std::to_string(r.cells[std::size_t(i)]);
                    line += ", " + std::to_string(r.moves) + " moves" + (r.cut ? " (cut)" : "") +
                            (r.safetyNets ? " (safety net)" : "") + "\n";
                    std::fputs(line.c_str(), stderr);
                }
                results[std::size_t(m)] = r;
            }
        });
    for (auto& t : pool) t.join();
    std::vector<int> wins(std::size_t(n), 0);
    std::vector<Timing> timing(static_cast<std::size_t>(n));
    int draws = 0, cut = 0, violations = 0, safetyNets = 0;
    long moves = 0;
    for (int m = 0; m < count; ++m) {
        const MatchResult& r = results[std::size_t(m)];
        const int best = *std::max_element(r.cells.begin(), r.cells.end());
        const int winners = int(std::count(r.cells.begin(), r.cells.end(), best));
        for (int i = 0; i < n; ++i) {
            const int kind = (i + m) % n;
            if (winners == 1 && r.cells[std::size_t(i)] == best) ++wins[std::size_t(kind)];
            timing[std::size_t(kind)].Add(r.timing[std::size_t(i)]);
        }
        if (winners > 1) ++draws;
        cut += r.cut;
        violations += r.violations;
        safetyNets += r.safetyNets;
        moves += r.moves;
    }
    std::printf("%-16s %4d matches:", pairing.name.c_str(), count);
    for (int i = 0; i < n; ++i) {
        std::printf(" %s %d", pairing.kinds[std::size_t(i)].Name().c_str(), wins[std::size_t(i)]);
        if (count > 0) std::printf(" (%.1f%%)", 100.0 * wins[std::size_t(i)] / count);
    }
    std::printf(", draws %d, cut at the cap %d, rule violations %d", draws, cut, violations);
    if (count > 0) std::printf(", moves/match %.1f", double(moves) / count);
    if (safetyNets > 0) std::printf(", moves cut short by the safety net %d (not reproducible)", safetyNets);
    std::printf("\n");
    for (int i = 0; i < n; ++i)
        if (pairing.kinds[std::size_t(i)].kind != Kind::Random && timing[std::size_t(i)].count)
            std::printf("    %-10s move time mean %.1f ms, worst %.1f ms\n", pairing.kinds[std::size_t(i)].Name().c_str(),
                        timing[std::size_t(i)].total / double(timing[std::size_t(i)].count), timing[std::size_t(i)].worst);
    std::fflush(stdout);
    return violations;
}

int Fail(const char* what, const char* value) {
    std::fprintf(stderr, "tournament: %s%s%s\n%s", what, value ? ": " : "", value ? value : "", Usage);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    std::string only;
    std::vector<Pairing> custom;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (arg == "--log" || arg == "--progress") {
            (arg == "--log" ? o.log : o.progress) = true;
            continue;
        }
        if (i + 1 >= argc) return Fail("missing value after", argv[i]);
        const char* value = argv[++i];
        const auto number = [&](long long low, long long high) { return ParseNumber(value, low, high); };
        std::optional<long long> v;
        if (arg == "--matches" && (v = number(0, 1000000))) o.matches = int(*v);
        else if (arg == "--multi" && (v = number(0, 1000000))) o.multiMatches = int(*v);
        else if (arg == "--lines" && (v = number(2, 19))) o.lines = int(*v);
        else if (arg == "--seed" && (v = number(0, 0xFFFFFFFFll))) o.seed = std::uint32_t(*v);
        else if (arg == "--threads" && (v = number(1, 256))) o.threads = int(*v);
        else if (arg == "--search-threads" && (v = number(1, 256))) o.searchThreads = int(*v);
        else if (arg == "--cap" && (v = number(1, 100000000))) o.cap = int(*v);
        else if (arg == "--only") only = value;
        else if (arg == "--pair") {
            Pairing p;
            std::string list = value;
            for (std::size_t start = 0; start <= list.size();) {
                const std::size_t comma = std::min(list.find(',', start), list.size());
                const auto k = ParseKind(list.substr(start, comma - start));
                if (!k) return Fail("unknown player kind in", value);
                p.kinds.push_back(*k);
                p.name += (p.name.empty() ? "" : "-") + k->Name();
                start = comma + 1;
            }
            if (p.kinds.size() < 2 || p.kinds.size() > 4) return Fail("a pairing has 2 to 4 players", value);
            custom.push_back(std::move(p));
        } else if (arg.rfind("--", 0) == 0 && arg != "--only" && arg != "--pair" &&
                   (arg == "--matches" || arg == "--multi" || arg == "--lines" || arg == "--seed" || arg == "--threads" ||
                    arg == "--search-threads" || arg == "--cap"))
            return Fail(("bad value for " + arg).c_str(), value);
        else
            return Fail("unknown option", argv[i - 1]);
    }
    if (o.cap == 0) o.cap = 10 * o.lines * o.lines;
    const auto kinds = [](std::initializer_list<const char*> names) {
        std::vector<SeatKind> out;
        for (const char* s : names) out.push_back(*ParseKind(s));
        return out;
    };
    std::vector<Pairing> pairings = custom;
    if (custom.empty())
        pairings = {
            {"easy-random", kinds({"easy", "random"})},     {"medium-random", kinds({"medium", "random"})},
            {"hard-random", kinds({"hard", "random"})},     {"medium-easy", kinds({"medium", "easy"})},
            {"hard-medium", kinds({"hard", "medium"})},     {"hard-previous", kinds({"hard", "previous"})},
            {"three-mixed", kinds({"hard", "medium", "easy"})},
            {"four-mixed", kinds({"hard", "medium", "easy", "random"})},
        };
    if (!only.empty()) {
        std::erase_if(pairings, [&](const Pairing& p) { return p.name != only; });
        if (pairings.empty()) return Fail("no pairing named", only.c_str());
    }
    std::printf("lines %d, seed %u, %d two-player matches per pairing, %d per multi-player pairing, "
                "cap %d moves (cut matches are scored as they stand)\n",
                o.lines, o.seed, o.matches, o.multiMatches, o.cap);
    int violations = 0;
    for (const Pairing& p : pairings) violations += Run(p, o);
    return violations == 0 ? 0 : 1;
}
