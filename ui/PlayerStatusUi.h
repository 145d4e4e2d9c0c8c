#pragma once
// The player status column of a match screen: one PlayerStatusRow per player of the current
// match (swatch, name, share of the board, turn marker, computer marker), named "PlayerRow0", "PlayerRow1", ...
//
//   created     subscribes to the current match's state and turn events (a match must exist);
//   first run   builds the rows from the row template (any children it had are removed first),
//               refreshes the areas and marks the current player;
//   state       RefreshAreas: the board's current state is analysed again (whatever a preview or
//               a rule check left in the caches), then every row shows its share and the stones
//               its player has captured (Match::CapturedBy);
//   players     every frame the rows take the match's player names and colours (a palette
//               change recolours a running match) and, while the board marks the stones, each
//               player's mark on the swatch;
//   turn        HighlightCurrentPlayer: only that row's marker is shown;
//   ended       once play has ended no marker is shown;
//   destroyed   unsubscribes from the match if it is still there.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace game {

class Match;
class PlayerStatusRow;

class PlayerStatusUi : public engine::Component {
public:
    // The row template's resource path (a template with a PlayerStatusRow on its root).
    static constexpr const char* DefaultRowTemplatePath = "Prefabs/Player Status Row";

    explicit PlayerStatusUi(std::string rowTemplate = DefaultRowTemplatePath) : rowTemplatePath(std::move(rowTemplate)) {}

    std::string rowTemplatePath;
    std::vector<engine::Ref<PlayerStatusRow>> rows;

    // Removes every child, then makes one row per player of the current match.
    void RebuildRows();
    void RefreshAreas();
    // Shows the marker of `currentPlayer`'s row only (none for an index outside the rows).
    void HighlightCurrentPlayer(int currentPlayer);

    std::string ClassName() const override { return "PlayerStatusUi"; }

protected:
    void OnCreate() override;
    void OnFirstRun() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void FollowPlayerInfos();
    engine::Ref<Match> match;
    engine::EventHandle stateHandle = 0;
    engine::EventHandle turnHandle = 0;
    engine::EventHandle endHandle = 0;
};

} // namespace game
