#pragma once
// Free practice: the player to move keeps placing (the rules still apply) until a pass hands the
// turn to the next player, wrapping after the last; any stone can be taken off again by the
// remove event, which plays the capture sound. There is no ending.

#include "match/Match.h"

namespace game {

class TrainingMatch : public Match {
public:
    static constexpr const char* UiPrefabPath = "Prefabs/Training Match UI";

    std::string ClassName() const override { return "TrainingMatch"; }

protected:
    engine::SceneObject* MakeUi() override;
    void OnRemove(engine::Vec2 position) override;
    void OnPass() override;
};

} // namespace game
