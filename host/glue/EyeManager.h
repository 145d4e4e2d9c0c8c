#pragma once
// The eye-care reminder: after `firstDelay` seconds of play, and then every `repeatInterval`
// seconds, shows its panel for `showSeconds` with a suggestion to rest. Its enabled flag is the
// host setting "EyePanel"; disabling it hides the panel, enabling it starts the first delay anew.
// One live instance (Instance); a second one removes itself.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace host {

class EyeManager final : public engine::Component {
public:
    static constexpr const char* RestText = "您已连续游戏较长时间，请休息一下眼睛"; // "time to rest your eyes"

    float firstDelay = 1800.0f;     // seconds before the first reminder
    float repeatInterval = 1800.0f; // seconds between reminders
    float showSeconds = 10.0f;      // how long the panel stays
    engine::Ref<engine::SceneObject> panel; // shown while reminding; hidden otherwise

    // The live instance, or null.
    static EyeManager* Instance();
    // A reminder with its own small panel (a canvas, survives scene loads), on a new object.
    static EyeManager& Create(engine::World& world);

    bool Showing() const { return showing; }

    std::string ClassName() const override { return "EyeManager"; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show(bool value);

    static engine::Ref<EyeManager> instance;
    bool duplicate = false;
    bool showing = false;
    float untilNext = 0.0f; // seconds until the next change (show or hide)
};

} // namespace host
