#pragma once
// The free-placement indicator on a match screen: mirrors, every frame, whether the current
// match's input places stones at the exact pointer position. It shows the state twice: as a label
// ("已开启自由落子" on, "已关闭自由落子" off) and as the integer parameter "_State" (1 on, 0 off)
// of its material, set on the material itself so everything drawn with it agrees. An optional
// second label says it in English ("Free placement on" / "Free placement off"); each label is
// empty while its language is not shown (engine/text/Language.h).
//
// It keeps no state of its own. The match input it reads comes from a source shared by every
// indicator: by default the match input made last that is still alive (a match makes its input
// when it is made, so that is the current match's); the match layer may install its own. With no
// match input the indicator shows off.

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>

namespace game {

class MatchInput;

class FreePlaceToggle : public engine::Component {
public:
    static constexpr const char* OnText = "已开启自由落子";
    static constexpr const char* OffText = "已关闭自由落子";
    static constexpr const char* OnEnglishText = "Free placement on";
    static constexpr const char* OffEnglishText = "Free placement off";
    static constexpr const char* StateProperty = "_State";

    // The label; may be null.
    engine::Ref<engine::Text> text;
    // The English label; may be null.
    engine::Ref<engine::Text> englishText;
    // The material whose "_State" shows the state; may be null.
    std::shared_ptr<engine::Material> mat;

    // Where every indicator finds the match input to mirror.
    using InputSource = std::function<const MatchInput*()>;
    static void SetInputSource(InputSource source);
    // The match input made last and still alive, or null (the default source).
    static const MatchInput* LatestMatchInput();

    std::string ClassName() const override { return "FreePlaceToggle"; }

protected:
    void OnFirstRun() override { SetColor(); }
    void Update() override;

private:
    static bool Provider();
    void SetColor();
};

} // namespace game
