#pragma once
// One move search on a worker thread over a snapshot of a position, for a frame loop that keeps
// running: started, polled with Done(), then joined and its result read, or cancelled (the
// chooser's cancel flag set and the worker joined). Cancelling a search that had not finished
// counts in Cancelled().
#include "board/BoardState.h"
#include "match/ai/MatchPositions.h"
#include "match/ai/MoveChooser.h"

#include <atomic>
#include <functional>
#include <thread>

namespace game::ai {

class BackgroundSearch {
public:
    // Stands in for the chooser's search (tests that need a search of known length).
    using SearchFn = std::function<MoveChoice(const BoardState&, int player, const std::atomic<bool>& cancel)>;

    BackgroundSearch() = default;
    ~BackgroundSearch() { Cancel(); }
    BackgroundSearch(const BackgroundSearch&) = delete;
    BackgroundSearch& operator=(const BackgroundSearch&) = delete;

    // Searches `player`'s move in `state` with `chooser` (kept alive by the caller until the
    // search is joined), skipping the positions of `played`; with `search` instead, when given.
    // A search still running is cancelled first.
    void Start(BoardStatePtr state, int player, MoveChooser& chooser, MatchPositions played, const SearchFn& search);
    void Cancel();
    void Join(); // joins a worker that has finished; nothing while it runs

    bool Running() const { return worker.joinable(); }
    bool Done() const { return done; }
    const MoveChoice& Result() const { return result; } // once Done()
    int Started() const { return started; }
    int Cancelled() const { return cancelledCount; }

private:
    std::thread worker;
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    MoveChoice result;
    int started = 0;
    int cancelledCount = 0;
};

} // namespace game::ai
