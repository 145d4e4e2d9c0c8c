#pragma once
// Says for a moment who passed: "白方停一手 White passed", in the match screen's notice line
// (a TransientText). Subscribes to the current match's passes when it is created (a match must
// exist); a pass that ends play says nothing, the ending tells the rest.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace game {

class Match;
class TransientText;

class PassNotice : public engine::Component {
public:
    static constexpr float Seconds = 2.5f;

    explicit PassNotice(TransientText* line = nullptr);

    engine::Ref<TransientText> notice;

    // "白方停一手 White passed" for the player at `index` of the current match.
    static std::string Text(int index);

    std::string ClassName() const override { return "PassNotice"; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Ref<Match> match;
    engine::EventHandle passHandle = 0;
};

} // namespace game
