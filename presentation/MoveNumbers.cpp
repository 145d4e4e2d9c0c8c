/*
 * Builds one text label per stone from the board's state and hands the whole list to FlatText.
 * Changes of state, visibility or numbering all lead to Sync, which rebuilds the list from
 * nothing.
 */
#include "presentation/MoveNumbers.h"

#include "presentation/Board.h"
#include "presentation/BoardTemplates.h"

namespace game {

void MoveNumbers::OnCreate() {
    board = Owner().GetComponent<Board>();
    text.Create(World(), Owner(), ObjectName);
}

void MoveNumbers::OnDestroy() {
    text.Destroy();
    synced.reset();
}

void MoveNumbers::SetShown(bool value) {
    if (shown == value) return;
    shown = value;
    // Needed when turning off as well: Sync then passes an empty list, which hides the text.
    Sync();
}

void MoveNumbers::SetNumbering(std::unordered_map<std::int32_t, int> numbers) {
    if (numbers == numbering) return;
    numbering = std::move(numbers);
    // While hidden the numbering is only stored, as SetShown(true) syncs with it later.
    if (shown) Sync();
}

std::string MoveNumbers::Label(std::int32_t stoneId) const {
    const auto it = numbering.find(stoneId);
    // With 5 mapped to 7, stone 5 reads "7"; without an entry it reads "5".
    return std::to_string(it != numbering.end() ? it->second : stoneId);
}

void MoveNumbers::LateUpdate() {
    if (board && board->State() != synced) Sync();
}

void MoveNumbers::Sync() {
    if (!board) return;
    synced = board->State();
    std::vector<FlatLabel> labels;
    if (shown) {
        const BoardState& s = *synced;
        const float unit = board->StoneUnit();
        const std::vector<engine::Rgba>& colours = board->PlayerColors();
        for (int p = 0; p < s.PlayerCount(); ++p) {
            // A player beyond the palette counts as mid grey, whose brightness of 0.5 makes InkOn
            // choose the dark ink.
            const engine::Rgba stone = p < int(colours.size()) ? colours[std::size_t(p)] : engine::Rgba(0.5f, 0.5f, 0.5f, 1);
            for (const StonePlacement& placed : s.GetStones(p)) {
                engine::Vec3 at = board->LogicalToLocalPosition(placed.position);
                at.z = (BoardTemplates::StoneHeight + 0.012f) * unit;
                // Height and width limit scale with the stone: a unit of 0.5 gives digits 0.18
                // high and at most 0.38 wide.
                labels.push_back({Label(placed.id), at, DigitHeight * unit, MaxWidth * unit, InkOn(stone)});
            }
        }
    }
    text.Set(labels);
}

} // namespace game
