#include "board/BoardUtility.h"

#include "board/CpuBoard.h"

namespace game {

IPlatformBoard& BoardUtility::PlatformBoard() {
    static const std::unique_ptr<IPlatformBoard> board = CreatePlatformBoard();
    return *board;
}

std::unique_ptr<IPlatformBoard> BoardUtility::CreatePlatformBoard() { return std::make_unique<CpuBoard>(); }

} // namespace game
