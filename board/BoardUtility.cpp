/*
 * Keeps the process's one analysis back end in a function-local static, built as a CpuBoard on
 * first use and replaceable later.
 */
#include "board/BoardUtility.h"

#include "board/CpuBoard.h"
#include "engine/core/Errors.h"

namespace game {

std::unique_ptr<IPlatformBoard>& BoardUtility::Slot() {
    static std::unique_ptr<IPlatformBoard> board = CreatePlatformBoard();
    return board;
}

IPlatformBoard& BoardUtility::PlatformBoard() { return *Slot(); }

std::unique_ptr<IPlatformBoard> BoardUtility::ReplacePlatformBoard(std::unique_ptr<IPlatformBoard> board) {
    // Refused before the slot changes, since PlatformBoard dereferences whatever it holds.
    if (!board) throw engine::ArgumentNullError("board");
    std::unique_ptr<IPlatformBoard> previous = std::move(Slot());
    Slot() = std::move(board);
    return previous;
}

std::unique_ptr<IPlatformBoard> BoardUtility::CreatePlatformBoard() { return std::make_unique<CpuBoard>(); }

} // namespace game
