/*
 * Runs at most one worker thread at a time; Start joins the previous worker before it reuses the
 * flags and result.
 */
#include "match/ai/BackgroundSearch.h"

namespace game::ai {

void BackgroundSearch::Start(BoardStatePtr state, int player, MoveChooser& chooser, MatchPositions played,
                             const SearchFn& search) {
    Cancel();
    cancel = false;
    done = false;
    ++started;
    worker = std::thread([this, &chooser, state = std::move(state), player, search, played = std::move(played)] {
        result = search ? search(*state, player, cancel) : chooser.Choose(*state, player, &cancel, &played);
        // Set after result is written, so a reader that sees done true also sees the finished
        // move.
        done = true;
    });
}

void BackgroundSearch::Cancel() {
    if (!worker.joinable()) return;
    if (!done) ++cancelledCount;
    cancel = true;
    worker.join();
}

void BackgroundSearch::Join() {
    if (worker.joinable() && done) worker.join();
}

} // namespace game::ai
