#pragma once
// The scoring match: players place in turn and may pass; when every player has passed in a row
// play ends (Ended(), OnPlayEnded: the screen shows the ending) and the input goes off for good.
//
// A placement that the rules accept resets the pass count and hands the turn on; a refused one
// changes neither. The last pass of the round does not step the turn.

#include "match/Match.h"

namespace game {

class TraditionalMatch : public Match {
public:
    static constexpr const char* UiPrefabPath = "Prefabs/Traditional Match UI";
    static constexpr float SkipVolume = 1.0f;
    static constexpr float SkipPitchVariance = 0.0f;
    // Logged when the match ends.
    static constexpr const char* EndedMessage = "The match has ended: every player passed in a row.";

    // Passes since the last accepted placement.
    int PassCount() const { return passCount; }
    std::string ClassName() const override { return "TraditionalMatch"; }

protected:
    engine::SceneObject* MakeUi() override;
    void OnPlace(engine::Vec2 position) override;
    void OnPass() override;
    int PassCountForUndo() const override { return passCount; }
    void OnUndo(const UndoStep& step) override { passCount = step.passCount; }

private:
    int passCount = 0;
};

} // namespace game
