#include "board/IncrementalAnalysis.h"

#include "board/AnalysisKernels.h"
#include "board/CellRows.h"
#include "board/CpuBoard.h"
#include "board/GaussianWeightCache.h"
#include "board/StoneImages.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace game {
namespace {

using rows::RowBits;
constexpr int N = IncrementalAnalysis::GridSize;
constexpr int Cells = IncrementalAnalysis::CellCount;
constexpr int RootWords = Cells / 64;

// A chain, kept at its root label.
struct ChainEntry {
    std::uint16_t cells = 0;
    std::int8_t owner = -1;
    std::int8_t liberty = 0;
};

// Blocks of 16 columns covering columns first..last.
std::uint8_t BlocksOf(int first, int last) {
    const int b0 = first / 16, b1 = last / 16;
    return std::uint8_t(((1u << (b1 + 1)) - 1) & ~((1u << b0) - 1));
}

bool Overlaps(engine::Vec2 a, engine::Vec2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy < BoardState::StoneCollisionDiameterSquared;
}

} // namespace

struct IncrementalAnalysis::Engine {
    // ---- The position
    int players = 2;
    float size = 19.0f, variance = 0.25f, threshold = 0.5f;
    std::int32_t nextStoneId = 1;
    std::array<std::vector<StonePlacement>, MaxPlayers> stones;

    // ---- Stamping
    float span = 18.0f, k = 2.0f;
    std::array<float, N> centres{};
    GaussianWeightCache weights;
    float reachStrength = std::numeric_limits<float>::quiet_NaN();
    StampReach reach;

    // ---- The analysis
    std::vector<float> planes;           // one plane per player and a last one that stays zero
    std::vector<std::int32_t> owners;    // -1 or the owner
    std::vector<std::int8_t> areas;      // -1 or the player a cell is counted for
    std::vector<std::int32_t> labels;    // -1 or the chain's root label
    std::array<std::int32_t, MaxPlayers> counts{};
    std::vector<RowBits> ownedRows;      // at 4 * y + p: the cells of row y that player p owns
    std::vector<ChainEntry> chains;      // at the root label
    std::array<std::uint64_t, RootWords> roots{};     // a bit per root label
    std::array<std::uint64_t, RootWords> noLiberty{}; // a bit per root label of a chain without liberty
    int chainCount = 0;
    int noLibertyCount = 0;

    // ---- The journal: what each move overwrote, to take it back
    // Words copied from a grid, or (with no target) the owners of the cells whose owner changed,
    // rows `words`.. of the grid: their bits are in the pool and their owners in the owner rows.
    struct Saved {
        void* target;
        std::int32_t words; // per row; without a target, the first row
        std::int32_t rows;  // rows of the grid
        std::int32_t stride; // bytes from row to row
        std::size_t offset; // in pool
    };
    struct ChainChange {
        std::int32_t root;
        ChainEntry entry;
        bool added;
    };
    struct StoneChange {
        int player;
        int index;
        StonePlacement stone;
        bool added;
    };
    struct Record {
        Move move;
        std::size_t saves, pool, chainLog, stoneLog;
        std::array<std::int32_t, MaxPlayers> counts;
        std::int32_t nextStoneId;
    };
    std::unique_ptr<std::uint32_t[]> pool; // saved words, pool[0..poolUsed)
    std::size_t poolUsed = 0, poolSize = 0;
    std::vector<Saved> saves;
    std::vector<ChainChange> chainLog;
    std::vector<StoneChange> stoneLog;
    std::vector<Record> history;
    bool journalling = false;
    Move none;

    // ---- Work buffers (kept empty or zero between uses)
    std::array<std::uint8_t, N> blocks{};                       // the region being analysed again
    std::array<std::array<std::uint8_t, N>, MaxPlayers> playerBlocks{}; // per player, for captures
    std::array<std::uint64_t, 2 * N> changed{};                 // cells whose owner changed
    std::array<RowBits, N> near{};                              // changed cells and their neighbours
    std::array<RowBits, N> seeds{};
    std::array<RowBits, N> chainRows{};                         // the chain being flooded
    std::vector<int> stack;
    int probePlayer = -1, probeCell = -1; // the move TryPlay tries, for UpdateChains to refuse early
    bool refused = false;                 // UpdateChains found it a suicide
    std::vector<std::int32_t> oldRoots;
    std::vector<std::int32_t> capturedRoots;
    std::vector<const StonePlacement*> reaching; // Restamp's stones, in list order
    struct Removed {
        int player;
        StonePlacement stone;
    };
    std::vector<Removed> removed;

    Engine() {
        planes.assign(std::size_t(Cells) * (MaxPlayers + 1), 0.0f);
        owners.assign(Cells, -1);
        areas.assign(Cells, -1);
        labels.assign(Cells, -1);
        ownedRows.assign(std::size_t(N) * MaxPlayers, 0);
        chains.assign(Cells, ChainEntry{});
        weights.Allocate();
        stack.reserve(Cells);
    }

    // The analysis and position of another engine, without its journal.
    void CopyFrom(const Engine& o) {
        players = o.players;
        size = o.size;
        variance = o.variance;
        threshold = o.threshold;
        nextStoneId = o.nextStoneId;
        stones = o.stones;
        span = o.span;
        k = o.k;
        centres = o.centres;
        planes = o.planes;
        owners = o.owners;
        areas = o.areas;
        labels = o.labels;
        counts = o.counts;
        ownedRows = o.ownedRows;
        chains = o.chains;
        roots = o.roots;
        noLiberty = o.noLiberty;
        chainCount = o.chainCount;
        noLibertyCount = o.noLibertyCount;
        reachStrength = std::numeric_limits<float>::quiet_NaN();
        ForgetHistory();
    }

    void ForgetHistory() {
        poolUsed = 0;
        saves.clear();
        chainLog.clear();
        stoneLog.clear();
        history.clear();
        journalling = false;
    }

    float* Plane(int p) { return planes.data() + std::size_t(p) * Cells; }
    RowBits& Owned(int y, int p) { return ownedRows[std::size_t(4 * y + p)]; }
    RowBits OwnedAny(int y) const {
        const RowBits* r = &ownedRows[std::size_t(4 * y)];
        return r[0] | r[1] | r[2] | r[3];
    }

    // ---- Journal

    // The offset of `words` more words of the pool, which grows (without clearing) as needed.
    std::size_t Take(std::size_t words) {
        const std::size_t offset = poolUsed;
        poolUsed += words;
        if (poolUsed > poolSize) {
            const std::size_t size = std::max(poolUsed, 2 * poolSize);
            std::unique_ptr<std::uint32_t[]> grown(new std::uint32_t[size]); // left uninitialised
            if (offset > 0) std::memcpy(grown.get(), pool.get(), sizeof(std::uint32_t) * offset);
            pool = std::move(grown);
            poolSize = size;
        }
        return offset;
    }

    // Keeps `words` 32-bit words at `target` (floats, integers or rows of bits) for Rollback; with
    // `rows`, as many rows `stride` bytes apart.
    void Save(void* target, int words, int rows = 1, int stride = 4 * N) {
        if (!journalling) return;
        const std::size_t offset = Take(std::size_t(words) * std::size_t(rows));
        saves.push_back({target, words, rows, stride, offset});
        const auto* from = static_cast<const unsigned char*>(target);
        for (int r = 0; r < rows; ++r)
            std::memcpy(pool.get() + offset + std::size_t(r) * std::size_t(words), from + std::size_t(r) * std::size_t(stride),
                        sizeof(std::uint32_t) * std::size_t(words));
    }

    // Keeps which owners changed in rows first..last, so that Rollback takes them back from the
    // owner rows (which must be saved after this, to be taken back before).
    void SaveChangedOwners(int first, int last) {
        if (!journalling) return;
        const int words = 4 * (last - first + 1);
        const std::size_t offset = Take(std::size_t(words));
        saves.push_back({nullptr, first, last - first + 1, 0, offset});
        std::memcpy(pool.get() + offset, &changed[std::size_t(2 * first)], sizeof(std::uint32_t) * std::size_t(words));
    }

    void RestoreChangedOwners(const Saved& s) {
        for (int r = 0; r < s.rows; ++r) {
            const int y = s.words + r;
            std::uint64_t bits[2];
            std::memcpy(bits, pool.get() + s.offset + 4 * std::size_t(r), sizeof bits);
            const RowBits cells = rows::FromWords(bits);
            const RowBits* owned = &ownedRows[std::size_t(4 * y)];
            if (!cells) continue;
            for (int p = -1; p < players; ++p)
                rows::ForEachRun(cells & (p < 0 ? ~OwnedAny(y) : owned[p]), [&](int b, int length) {
                    std::fill_n(owners.data() + y * N + b, length, std::int32_t(p));
                });
        }
    }

    // Saves the cells of the region `regionBlocks` (rows first..last) of a grid of 32-bit or 8-bit
    // values, a rectangle for each stretch of rows with the same blocks.
    template <typename Cell>
    void SaveRegion(Cell* base, const std::array<std::uint8_t, N>& regionBlocks, int first, int last) {
        static_assert(sizeof(Cell) == 4 || sizeof(Cell) == 1);
        constexpr int WordsPerBlock = 16 * int(sizeof(Cell)) / 4;
        if (!journalling) return;
        for (int y = first; y <= last;) {
            const std::uint8_t mask = regionBlocks[std::size_t(y)];
            int end = y + 1;
            while (end <= last && regionBlocks[std::size_t(end)] == mask) ++end;
            for (unsigned b = mask; b;) {
                const int b0 = std::countr_zero(b);
                const int b1 = std::countr_one(b >> b0) + b0; // one past the run of blocks
                Save(base + y * N + 16 * b0, WordsPerBlock * (b1 - b0), end - y, N * int(sizeof(Cell)));
                b &= ~((1u << b1) - 1);
            }
            y = end;
        }
    }

    void Begin(Move move) {
        history.push_back({move, saves.size(), poolUsed, chainLog.size(), stoneLog.size(), counts, nextStoneId});
        journalling = true;
    }

    // Takes everything back to the state before the last record began, and drops the record.
    void Rollback() {
        const Record r = history.back();
        history.pop_back();
        for (std::size_t i = saves.size(); i-- > r.saves;) {
            const Saved& s = saves[i];
            if (!s.target) {
                RestoreChangedOwners(s);
                continue;
            }
            auto* to = static_cast<unsigned char*>(s.target);
            for (int r = 0; r < s.rows; ++r)
                std::memcpy(to + std::size_t(r) * std::size_t(s.stride), pool.get() + s.offset + std::size_t(r) * std::size_t(s.words),
                            sizeof(std::uint32_t) * std::size_t(s.words));
        }
        saves.resize(r.saves);
        poolUsed = r.pool;
        for (std::size_t i = chainLog.size(); i-- > r.chainLog;) {
            const ChainChange& c = chainLog[i];
            if (c.added) {
                DropChain(c.root);
            } else {
                PutChain(c.root, c.entry);
            }
        }
        chainLog.resize(r.chainLog);
        for (std::size_t i = stoneLog.size(); i-- > r.stoneLog;) {
            const StoneChange& s = stoneLog[i];
            auto& list = stones[std::size_t(s.player)];
            if (s.added) {
                list.pop_back();
            } else {
                list.insert(list.begin() + s.index, s.stone);
            }
        }
        stoneLog.resize(r.stoneLog);
        counts = r.counts;
        nextStoneId = r.nextStoneId;
        journalling = !history.empty();
    }

    // ---- Chains by root label

    void PutChain(std::int32_t root, ChainEntry e) {
        chains[std::size_t(root)] = e;
        roots[std::size_t(root) / 64] |= 1ull << (root % 64);
        ++chainCount;
        if (e.liberty == 0) {
            noLiberty[std::size_t(root) / 64] |= 1ull << (root % 64);
            ++noLibertyCount;
        }
    }

    void DropChain(std::int32_t root) {
        const std::uint64_t bit = 1ull << (root % 64);
        roots[std::size_t(root) / 64] &= ~bit;
        --chainCount;
        if (noLiberty[std::size_t(root) / 64] & bit) {
            noLiberty[std::size_t(root) / 64] &= ~bit;
            --noLibertyCount;
        }
    }

    void AddChain(std::int32_t root, ChainEntry e) {
        PutChain(root, e);
        if (journalling) chainLog.push_back({root, e, true});
    }

    void RemoveChain(std::int32_t root) {
        if (journalling) chainLog.push_back({root, chains[std::size_t(root)], false});
        DropChain(root);
    }

    bool HasChain(std::int32_t root) const { return (roots[std::size_t(root) / 64] >> (root % 64)) & 1; }

    // ---- Stones

    void AppendStone(int player, const StonePlacement& stone) {
        stones[std::size_t(player)].push_back(stone);
        if (journalling) stoneLog.push_back({player, int(stones[std::size_t(player)].size()) - 1, stone, true});
    }

    void RemoveStone(int player, int index) {
        auto& list = stones[std::size_t(player)];
        if (journalling) stoneLog.push_back({player, index, list[std::size_t(index)], false});
        list.erase(list.begin() + index);
    }

    const StampReach& ReachOf(float strength) {
        if (std::bit_cast<std::uint32_t>(strength) != std::bit_cast<std::uint32_t>(reachStrength)) {
            reachStrength = strength;
            reach = StampReach::Of(strength, k);
        }
        return reach;
    }

    // ---- Analysis

    // Classifies the region `blocks` again around a change of planes (made by `change`, which saves
    // what it overwrites): owners, counts, and the chains near every cell whose owner changed.
    template <typename Change>
    void Update(int firstRow, int lastRow, Change&& change) {
        kernels::RegionArgs args;
        for (int p = 0; p < MaxPlayers; ++p) args.planes[p] = Plane(p < players ? p : MaxPlayers);
        args.blocks = blocks.data();
        args.firstRow = firstRow;
        args.lastRow = lastRow;
        args.threshold = threshold;
        args.areaEpsilon = CpuBoard::AreaEpsilon;
        args.players = players;
        args.owners = owners.data();
        args.areas = areas.data();
        args.changed = changed.data();

        change();

        SaveRegion(areas.data(), blocks, firstRow, lastRow);
        kernels::ClassifyRegion(args);
        for (int p = 0; p < MaxPlayers; ++p) counts[std::size_t(p)] += args.counts[p];
        std::fill(blocks.begin() + firstRow, blocks.begin() + lastRow + 1, std::uint8_t(0));
        UpdateChains(firstRow, lastRow);
    }

    // Writes `label` into the cells start..start + length - 1.
    void WriteLabels(int start, int length, std::int32_t label) {
        std::int32_t* cell = labels.data() + start;
        Save(cell, length);
        std::fill_n(cell, length, label);
    }

    // The cells of row r next to an unowned cell: a chain holding one has a liberty.
    RowBits LibertyCells(int r) const {
        const RowBits unowned = ~OwnedAny(r);
        RowBits free = (unowned << 1) | (unowned >> 1);
        if (r > 0) free |= ~OwnedAny(r - 1);
        if (r < N - 1) free |= ~OwnedAny(r + 1);
        return free;
    }

    // The chain of `owner` through cell (x, y) into chainRows (rows firstRow..lastRow). With a
    // `stop`, which sees each row as it grows, the flood ends as soon as it returns true (and so
    // does the call); otherwise the chain is whole.
    template <typename Stop>
    bool Flood(int owner, int x, int y, int& firstRow, int& lastRow, Stop&& stop) {
        chainRows[std::size_t(y)] = rows::RunAround(Owned(y, owner), x);
        firstRow = lastRow = y;
        if (stop(y)) return true;
        stack.clear();
        stack.push_back(y);
        while (!stack.empty()) {
            const int row = stack.back();
            stack.pop_back();
            const RowBits here = chainRows[std::size_t(row)];
            for (const int next : {row - 1, row + 1}) {
                if (next < 0 || next >= N) continue;
                const RowBits mask = Owned(next, owner);
                const RowBits grow = here & mask & ~chainRows[std::size_t(next)];
                if (!grow) continue;
                chainRows[std::size_t(next)] |= rows::RunsHolding(mask, grow);
                firstRow = std::min(firstRow, next);
                lastRow = std::max(lastRow, next);
                if (stop(next)) return true;
                stack.push_back(next);
            }
        }
        return false;
    }

    // Whether the move being tried (probePlayer at probeCell) is a suicide, found on the owner rows
    // after the change, with the chains near it dropped and not yet flooded again: the chain under
    // the stone has no liberty and no other player's chain is left without one. Each chain is
    // flooded only until a liberty shows, so a refused move costs no whole floods. Seeds rows
    // w0..w1 serve as the cells already seen.
    bool Suicide(int w0, int w1) {
        const auto libertyIn = [this](int r) { return (chainRows[std::size_t(r)] & LibertyCells(r)) != 0; };
        const auto hasLiberty = [&](int owner, int x, int y) {
            int top = y, bottom = y;
            const bool liberty = Flood(owner, x, y, top, bottom, libertyIn);
            for (int r = top; r <= bottom; ++r) {
                if (r >= w0 && r <= w1) seeds[std::size_t(r)] |= chainRows[std::size_t(r)];
                chainRows[std::size_t(r)] = 0;
            }
            return liberty;
        };
        std::fill(seeds.begin() + w0, seeds.begin() + w1 + 1, RowBits(0));
        const bool suicide = [&] {
            const std::int32_t owner = probeCell < 0 ? -1 : owners[std::size_t(probeCell)];
            if (owner >= 0 && hasLiberty(owner, probeCell % N, probeCell / N)) return false;
            if (owner >= 0 && owner != probePlayer) return false; // that chain is captured
            for (int w = 0; w < RootWords && noLibertyCount > 0; ++w) // the chains left as they were
                for (std::uint64_t bits = noLiberty[std::size_t(w)]; bits; bits &= bits - 1)
                    if (chains[std::size_t(w * 64 + std::countr_zero(bits))].owner != probePlayer) return false;
            for (int y = w0; y <= w1; ++y)
                for (int p = 0; p < players; ++p) {
                    if (p == probePlayer) continue;
                    for (RowBits rest = near[std::size_t(y)] & Owned(y, p) & ~seeds[std::size_t(y)]; rest;
                         rest &= ~seeds[std::size_t(y)])
                        if (!hasLiberty(p, rows::LowestBit(rest), y)) return false;
                }
            return true;
        }();
        std::fill(seeds.begin() + w0, seeds.begin() + w1 + 1, RowBits(0));
        return suicide;
    }

    // After the owners of the cells in `changed` (rows first..last) changed: the chains that held or
    // touched such a cell are dropped, and the chains through those cells are found again.
    void UpdateChains(int first, int last) {
        int c0 = N, c1 = -1;
        for (int y = first; y <= last; ++y)
            if (changed[std::size_t(2 * y)] | changed[std::size_t(2 * y + 1)]) {
                c0 = std::min(c0, y);
                c1 = y;
            }
        if (c1 < 0) return;
        const auto changedRow = [this](int y) { return rows::FromWords(&changed[std::size_t(2 * y)]); };
        const int w0 = std::max(0, c0 - 1), w1 = std::min(N - 1, c1 + 1);
        for (int y = w0; y <= w1; ++y) { // rows outside c0..c1 have no changed cell
            const RowBits c = changedRow(y);
            RowBits n = c | (c << 1) | (c >> 1);
            if (y > 0) n |= changedRow(y - 1);
            if (y < N - 1) n |= changedRow(y + 1);
            near[std::size_t(y)] = n;
        }

        // The chains that held or touched a changed cell, read from the owners as they were.
        oldRoots.clear();
        for (int y = w0; y <= w1; ++y)
            for (int p = 0; p < players; ++p) {
                const RowBits mask = Owned(y, p);
                RowBits hit = mask & near[std::size_t(y)];
                while (hit) {
                    const int b = rows::LowestBit(hit);
                    const std::int32_t root = labels[std::size_t(y * N + b)];
                    if (std::find(oldRoots.begin(), oldRoots.end(), root) == oldRoots.end()) oldRoots.push_back(root);
                    hit &= ~rows::RunAround(mask, b);
                }
            }
        for (const std::int32_t root : oldRoots) RemoveChain(root);

        // The owner rows as they are now.
        SaveChangedOwners(c0, c1);
        Save(&ownedRows[std::size_t(4 * c0)], int(sizeof(RowBits) / 4) * players, c1 - c0 + 1, int(sizeof(RowBits)) * 4);
        for (int y = c0; y <= c1; ++y) {
            const RowBits c = changedRow(y);
            for (int p = 0; p < MaxPlayers; ++p) Owned(y, p) &= ~c;
            RowBits cells = c;
            while (cells) {
                const int b = rows::LowestBit(cells);
                cells &= cells - 1;
                const std::int32_t owner = owners[std::size_t(y * N + b)];
                if (owner >= 0) Owned(y, owner) |= RowBits(1) << b;
            }
        }

        if (probePlayer >= 0 && Suicide(w0, w1)) {
            refused = true;
            for (int y = c0; y <= c1; ++y) changed[std::size_t(2 * y)] = changed[std::size_t(2 * y + 1)] = 0;
            return;
        }

        // Every chain through an owned cell near a change, flooded once.
        for (int y = w0; y <= w1; ++y) seeds[std::size_t(y)] = near[std::size_t(y)] & OwnedAny(y);
        for (int y = w0; y <= w1; ++y) {
            while (seeds[std::size_t(y)]) {
                const int x = rows::LowestBit(seeds[std::size_t(y)]);
                const std::int32_t owner = owners[std::size_t(y * N + x)];
                int top = 0, bottom = 0;
                Flood(owner, x, y, top, bottom, [](int) { return false; });
                const std::int32_t root = top * N + rows::LowestBit(chainRows[std::size_t(top)]);
                int cells = 0;
                std::int8_t liberty = 0;
                for (int r = top; r <= bottom; ++r) {
                    const RowBits chain = chainRows[std::size_t(r)];
                    cells += rows::Count(chain);
                    if (!liberty && (chain & LibertyCells(r))) liberty = 1;
                    const RowBits moved = chain & changedRow(r);
                    // A run of cells that kept their owner lay in one chain before, so one label
                    // tells whether the run needs writing; changed cells are written one run each.
                    rows::ForEachRun(chain & ~moved, [&](int b, int length) {
                        if (labels[std::size_t(r * N + b)] != root) WriteLabels(r * N + b, length, root);
                    });
                    if (moved) rows::ForEachRun(moved, [&](int b, int length) { WriteLabels(r * N + b, length, root); });
                    if (r >= w0 && r <= w1) seeds[std::size_t(r)] &= ~chain;
                    chainRows[std::size_t(r)] = 0;
                }
                AddChain(root, {std::uint16_t(cells), std::int8_t(owner), liberty});
            }
        }

        // Changed cells that are unowned now carry no label.
        for (int y = c0; y <= c1; ++y)
            if (const RowBits gone = changedRow(y) & ~OwnedAny(y))
                rows::ForEachRun(gone, [&](int b, int length) { WriteLabels(y * N + b, length, -1); });
        for (int y = c0; y <= c1; ++y) changed[std::size_t(2 * y)] = changed[std::size_t(2 * y + 1)] = 0;
    }

    // Appends a stone and stamps it on top of its player's plane.
    void PlaceStone(int player, const StonePlacement& stone) {
        AppendStone(player, stone);
        const StampReach r = ReachOf(stone.strength);
        StoneImageSet set;
        FindStoneImages(&weights, centres.data(), span, k, stone.strength, r, stone.position, nullptr, set);
        if (set.count == 0) return;
        const std::uint8_t mask = BlocksOf(set.bounds.firstX, set.bounds.lastX);
        for (int y = set.bounds.firstY; y <= set.bounds.lastY; ++y) blocks[std::size_t(y)] = mask;
        Update(set.bounds.firstY, set.bounds.lastY, [&] {
            SaveRegion(Plane(player), blocks, set.bounds.firstY, set.bounds.lastY);
            kernels::StampImages(Plane(player), set.images, set.count, r.cutoff);
        });
    }

    // Stamps player p's stones again inside the region playerBlocks[p] (rows first..last): zero,
    // then every stone in list order, cut to the region, which is what a whole stamping leaves there.
    void Restamp(int p, int first, int last) {
        const std::array<std::uint8_t, N>& region = playerBlocks[std::size_t(p)];
        SaveRegion(Plane(p), region, first, last);
        float* plane = Plane(p);
        // The stones whose stamps may reach the rectangle around the region. A stone's images in
        // the edges fall on the board inside its own window (x - radius .. x + radius), so that
        // window, a cell wider each side for rounding, is a safe test.
        unsigned columns = 0;
        for (int y = first; y <= last; ++y) columns |= region[std::size_t(y)];
        const float x0 = float(16 * std::countr_zero(columns)) - 1.0f;
        const float x1 = float(16 * (32 - std::countl_zero(columns))) + 1.0f;
        const float y0 = float(first) - 1.0f, y1 = float(last + 1) + 1.0f;
        const float cellsPerUnit = 128.0f / span;
        reaching.clear();
        for (const StonePlacement& stone : stones[std::size_t(p)]) {
            if (!(stone.strength > 0.0f)) continue;
            const float r = ReachOf(stone.strength).radius;
            if ((stone.position.x + r) * cellsPerUnit < x0 || (stone.position.x - r) * cellsPerUnit > x1 ||
                (stone.position.y + r) * cellsPerUnit < y0 || (stone.position.y - r) * cellsPerUnit > y1)
                continue;
            reaching.push_back(&stone);
        }
        for (int y = first; y <= last;) {
            const std::uint8_t mask = region[std::size_t(y)];
            int end = y + 1;
            while (end <= last && region[std::size_t(end)] == mask) ++end;
            unsigned b = mask;
            while (b) {
                const int b0 = std::countr_zero(b);
                const int b1 = std::countr_one(b >> b0) + b0;
                b &= ~((1u << b1) - 1);
                const CellRect clip{16 * b0, 16 * b1 - 1, y, end - 1};
                for (int row = y; row < end; ++row) std::fill_n(plane + row * N + clip.firstX, clip.lastX - clip.firstX + 1, 0.0f);
                for (const StonePlacement* stone : reaching) {
                    const StampReach r = ReachOf(stone->strength);
                    StoneImageSet set;
                    FindStoneImages(&weights, centres.data(), span, k, stone->strength, r, stone->position, &clip, set);
                    if (set.count > 0) kernels::StampImages(plane, set.images, set.count, r.cutoff);
                }
            }
            y = end;
        }
    }

    // Takes the stones in `removed` off the analysis (they are already off the lists).
    void Unstamp() {
        int first = N, last = -1;
        bool any[MaxPlayers] = {};
        for (const Removed& gone : removed) {
            if (!(gone.stone.strength > 0.0f)) continue;
            StoneImageSet set;
            FindStoneImages(nullptr, centres.data(), span, k, gone.stone.strength, ReachOf(gone.stone.strength),
                            gone.stone.position, nullptr, set);
            if (set.count == 0) continue;
            const std::uint8_t mask = BlocksOf(set.bounds.firstX, set.bounds.lastX);
            auto& region = playerBlocks[std::size_t(gone.player)];
            for (int y = set.bounds.firstY; y <= set.bounds.lastY; ++y) {
                region[std::size_t(y)] |= mask;
                blocks[std::size_t(y)] |= mask;
            }
            first = std::min(first, set.bounds.firstY);
            last = std::max(last, set.bounds.lastY);
            any[gone.player] = true;
        }
        if (last < 0) return;
        Update(first, last, [&] {
            for (int p = 0; p < players; ++p)
                if (any[p]) Restamp(p, first, last);
        });
        for (auto& region : playerBlocks) std::fill(region.begin() + first, region.begin() + last + 1, std::uint8_t(0));
    }

    void Reset(const BoardState& state) {
        ForgetHistory();
        players = std::clamp(state.PlayerCount(), 0, MaxPlayers);
        size = state.Size();
        variance = state.StoneVariance();
        threshold = state.Threshold();
        nextStoneId = state.NextStoneId();
        span = size - 1.0f;
        k = 0.5f / std::max(variance, 0.0001f);
        reachStrength = std::numeric_limits<float>::quiet_NaN();
        for (int i = 0; i < N; ++i) centres[std::size_t(i)] = ((float(i) + 0.5f) * 0.0078125f) * span;
        for (int p = 0; p < MaxPlayers; ++p) stones[std::size_t(p)].clear();
        std::fill(planes.begin(), planes.end(), 0.0f);
        std::fill(owners.begin(), owners.end(), -1);
        std::fill(areas.begin(), areas.end(), std::int8_t(-1));
        std::fill(labels.begin(), labels.end(), -1);
        std::fill(ownedRows.begin(), ownedRows.end(), RowBits(0));
        counts.fill(0);
        roots.fill(0);
        noLiberty.fill(0);
        chainCount = noLibertyCount = 0;
        // Everything is stamped and classified as one change from the empty grid.
        blocks.fill(0xFF);
        Update(0, N - 1, [&] {
            for (int p = 0; p < players; ++p)
                for (const StonePlacement& stone : state.GetStones(p)) {
                    stones[std::size_t(p)].push_back(stone);
                    if (!(stone.strength > 0.0f)) continue;
                    const StampReach r = ReachOf(stone.strength);
                    StoneImageSet set;
                    FindStoneImages(&weights, centres.data(), span, k, stone.strength, r, stone.position, nullptr, set);
                    if (set.count > 0) kernels::StampImages(Plane(p), set.images, set.count, r.cutoff);
                }
        });
    }

    int CellAt(engine::Vec2 p) const { return CpuBoard::LogicalPositionToPixelIndex(size, p); }

    bool TryPlay(int player, engine::Vec2 position, float strength) {
        if (player < 0 || player >= players) return false;
        if (!(strength > 0.0f)) return false;
        if (!(position.x >= 0.0f && position.x < size && position.y >= 0.0f && position.y < size)) return false;
        // The mover's own stones are never captured: landing on one is refused whatever happens.
        for (const StonePlacement& s : stones[std::size_t(player)])
            if (Overlaps(s.position, position)) return false;

        Begin({player, position, 0, 0});
        const StonePlacement stone{nextStoneId++, position, strength};
        probePlayer = player;
        probeCell = CellAt(position);
        PlaceStone(player, stone);
        probePlayer = -1;
        if (refused) {
            refused = false;
            Rollback();
            return false;
        }

        // Captures: every liberty-less chain of another player, decided on the position with the new stone.
        capturedRoots.clear();
        if (noLibertyCount > 0) {
            for (int w = 0; w < RootWords; ++w)
                for (std::uint64_t bits = noLiberty[std::size_t(w)]; bits; bits &= bits - 1) {
                    const std::int32_t root = w * 64 + std::countr_zero(bits);
                    if (chains[std::size_t(root)].owner != player) capturedRoots.push_back(root);
                }
        }
        if (capturedRoots.empty()) {
            // No suicide: the chain under the new stone needs a liberty.
            const int cell = CellAt(position);
            const std::int32_t label = cell < 0 ? -1 : labels[std::size_t(cell)];
            if (label < 0 || chains[std::size_t(label)].liberty == 0) {
                Rollback();
                return false;
            }
        }
        removed.clear();
        for (int p = 0; p < players && !capturedRoots.empty(); ++p) {
            if (p == player) continue;
            auto& list = stones[std::size_t(p)];
            for (int j = int(list.size()) - 1; j >= 0; --j) {
                const int cell = CellAt(list[std::size_t(j)].position);
                if (cell < 0) continue;
                if (!std::binary_search(capturedRoots.begin(), capturedRoots.end(), labels[std::size_t(cell)])) continue;
                removed.push_back({p, list[std::size_t(j)]});
                RemoveStone(p, j);
            }
        }
        // A stone may land on stones it captures, never on one that stays.
        for (int p = 0; p < players; ++p)
            for (const StonePlacement& s : stones[std::size_t(p)])
                if (s.id != stone.id && Overlaps(s.position, position)) {
                    Rollback();
                    return false;
                }
        Unstamp();
        Move& move = history.back().move;
        move.capturedStones = int(removed.size());
        move.capturedChains = int(capturedRoots.size());
        return true;
    }
};

IncrementalAnalysis::IncrementalAnalysis() : IncrementalAnalysis(BoardState(2, 19)) {}

IncrementalAnalysis::IncrementalAnalysis(const BoardState& state) : engine(std::make_unique<Engine>()) { Reset(state); }

IncrementalAnalysis::~IncrementalAnalysis() = default;

IncrementalAnalysis::IncrementalAnalysis(const IncrementalAnalysis& other) : engine(std::make_unique<Engine>()) {
    engine->CopyFrom(*other.engine);
}

IncrementalAnalysis& IncrementalAnalysis::operator=(const IncrementalAnalysis& other) {
    if (this != &other) engine->CopyFrom(*other.engine);
    return *this;
}

void IncrementalAnalysis::Reset(const BoardState& state) { engine->Reset(state); }

bool IncrementalAnalysis::TryPlay(int player, engine::Vec2 position, float strength) {
    return engine->TryPlay(player, position, strength);
}

bool IncrementalAnalysis::Undo() {
    if (engine->history.empty()) return false;
    engine->Rollback();
    return true;
}

void IncrementalAnalysis::ForgetMoves() { engine->ForgetHistory(); }

int IncrementalAnalysis::MovesPlayed() const { return int(engine->history.size()); }

const IncrementalAnalysis::Move& IncrementalAnalysis::LastMove() const {
    return engine->history.empty() ? engine->none : engine->history.back().move;
}

int IncrementalAnalysis::PlayerCount() const { return engine->players; }

float IncrementalAnalysis::Size() const { return engine->size; }

const std::vector<StonePlacement>& IncrementalAnalysis::Stones(int player) const {
    return engine->stones.at(std::size_t(player));
}

BoardStatePtr IncrementalAnalysis::ToState() const {
    const Engine& e = *engine;
    auto s = std::make_shared<BoardState>(e.players, int(e.size));
    s->SetStoneVariance(e.variance);
    s->SetThreshold(e.threshold);
    for (int p = 0; p < e.players; ++p)
        for (const StonePlacement& stone : e.stones[std::size_t(p)]) s->AddStone(p, stone.position, stone.strength);
    return s;
}

std::span<const float> IncrementalAnalysis::Influence(int player) const {
    const int plane = player >= 0 && player < engine->players ? player : MaxPlayers;
    return {engine->planes.data() + std::size_t(plane) * CellCount, std::size_t(CellCount)};
}

std::span<const std::int32_t> IncrementalAnalysis::Owners() const { return engine->owners; }

std::span<const std::int32_t> IncrementalAnalysis::Labels() const { return engine->labels; }

std::array<std::uint64_t, 2> IncrementalAnalysis::OwnedRow(int y) const {
    const RowBits row = engine->OwnedAny(y);
    return {std::uint64_t(row), std::uint64_t(row >> 64)};
}

const std::array<std::int32_t, IncrementalAnalysis::MaxPlayers>& IncrementalAnalysis::AreaCounts() const {
    return engine->counts;
}

std::vector<ChainStat> IncrementalAnalysis::ChainStats() const {
    const Engine& e = *engine;
    std::vector<ChainStat> list;
    list.reserve(std::size_t(e.chainCount));
    for (int w = 0; w < RootWords; ++w)
        for (std::uint64_t bits = e.roots[std::size_t(w)]; bits; bits &= bits - 1) {
            const std::int32_t root = w * 64 + std::countr_zero(bits);
            const ChainEntry& c = e.chains[std::size_t(root)];
            list.push_back({root, c.owner, c.cells, c.liberty});
        }
    return list;
}

int IncrementalAnalysis::ChainCount() const { return engine->chainCount; }

bool IncrementalAnalysis::TryGetChain(std::int32_t rootLabel, ChainStat& chain) const {
    if (rootLabel < 0 || rootLabel >= CellCount || !engine->HasChain(rootLabel)) return false;
    const ChainEntry& c = engine->chains[std::size_t(rootLabel)];
    chain = {rootLabel, c.owner, c.cells, c.liberty};
    return true;
}

std::int32_t IncrementalAnalysis::ChainLabelAt(engine::Vec2 p) const {
    const int cell = engine->CellAt(p);
    return cell < 0 ? -1 : engine->labels[std::size_t(cell)];
}

bool IncrementalAnalysis::IsOccupiedAt(engine::Vec2 p) const {
    const int cell = engine->CellAt(p);
    return cell >= 0 && engine->owners[std::size_t(cell)] >= 0;
}

} // namespace game
