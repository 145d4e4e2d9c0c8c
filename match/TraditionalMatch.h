#pragma once
// The scoring match: players place in turn and may pass; when every player still in has passed in
// a row play ends (Ended(), OnPlayEnded: the screen shows the ending) and the input goes off for
// good.
//
// A placement that the rules accept resets the pass count and hands the turn on; a refused one
// changes neither. The last pass of the round does not step the turn.
//
// Resigning: the player to move gives up (Resign). That player is out: the turn passes over them
// from then on, their stones stay on the board (and keep their ground), and they cannot win. The
// resignation is a move of the line of play (MatchMove::resign) and cannot be taken back. When one
// player is left play ends at once and that player wins; otherwise the others play on, and the
// passes in a row that end play are those of the players still in.

#include "match/Match.h"

#include <vector>

namespace game {

class TraditionalMatch : public Match {
public:
    static constexpr const char* UiPrefabPath = "Prefabs/Traditional Match UI";
    static constexpr float SkipVolume = 1.0f;
    static constexpr float SkipPitchVariance = 0.0f;
    // Logged when the match ends.
    static constexpr const char* EndedMessage = "The match has ended: every player passed in a row.";
    // Logged when a player resigns (the player's name).
    static constexpr const char* ResignedMessageFormat = "{} resigned.";

    // Passes since the last accepted placement.
    int PassCount() const { return passCount; }

    // The player to move resigns (see above); false once play has ended or during a review.
    bool Resign();
    // Whether the screens offer the resignation now: play goes on, no review, and the player to
    // move is a person.
    bool CanResign() const;
    bool Resigned(int player) const {
        return player >= 0 && player < int(resigned.size()) && resigned[std::size_t(player)];
    }
    // Players who have not resigned.
    int PlayersIn() const;
    // Who has resigned, index = player (one entry per player).
    std::vector<bool> ResignedPlayers() const {
        std::vector<bool> out = resigned;
        out.resize(std::size_t(PlayerCount()), false);
        return out;
    }

    std::string ClassName() const override { return "TraditionalMatch"; }

protected:
    engine::SceneObject* MakeUi() override;
    void OnPlace(engine::Vec2 position) override;
    void OnPass() override;
    int PassCountForUndo() const override { return passCount; }
    void OnUndo(const UndoStep& step) override { passCount = step.passCount; }

private:
    // The turn to the next player still in.
    void StepToNextIn();
    void EndAfterEveryPass();

    int passCount = 0;
    std::vector<bool> resigned; // index = player; empty until someone resigns
};

} // namespace game
