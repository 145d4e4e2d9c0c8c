#pragma once
// The host's settings of the running game, and the entry point of its text commands.
//
// One live instance (Instance), on a scene object named "AutoAdSettings" that survives scene
// loads; a second one removes itself at once and changes nothing. The host delivers messages to
// the method "Receiver" of that object (World::SendMessage; HostInbox does it between frames).
//
// Receiver splits a message at every "\r" and "\n", drops the empty pieces (lines are not
// trimmed), runs each line as a command (CmdManager.h), and then, whatever happened, raises
// OnRefresh once. Its own refresh step writes the platform into the ad framework and
// re-initialises it, swallowing any failure of either step.
//
// Lifecycle: on creation the orientation comes from the screen (Portrait when the height is at
// least the width) and its name is logged; at its first run the component applies its platform
// by receiving "SetPlatform <name>", which also builds the command registry.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "host/ads/GamePlatform.h"
#include "host/commands/Ori.h"

#include <cstdint>
#include <functional>
#include <string>

namespace host {

class AutoAdSettings final : public engine::Component {
public:
    explicit AutoAdSettings(GamePlatform platform = GamePlatform::Hw) : platform(platform) {}

    // The live instance, or null.
    static AutoAdSettings* Instance();
    // The live instance; throws engine::InvalidOperationError when there is none.
    static AutoAdSettings& Required();

    // OnRefresh: raised after every message, whatever happened.
    static engine::EventHandle SubscribeRefresh(std::function<void()> handler);
    static void UnsubscribeRefresh(engine::EventHandle handle);

    // Runs a host message (one or more lines); see the top of this file.
    void Receiver(const std::string& msg);

    GamePlatform Platform() const { return platform; }
    void SetPlatform(GamePlatform value) { platform = value; }
    std::int32_t Orientation() const { return static_cast<std::int32_t>(orientation); }
    void SetOrientation(std::int32_t value) { orientation = static_cast<Ori>(value); }
    // The eye-care reminder's enabled flag; false (and ignored) when there is no reminder.
    bool EyePanelActive() const;
    void SetEyePanelActive(bool value);
    // The orientation of the screen: Portrait when its height is at least its width.
    static Ori InitOrientation();

    std::string ClassName() const override { return "AutoAdSettings"; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstRun() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static engine::Event<>& OnRefresh();
    void Refresh();

    static engine::Ref<AutoAdSettings> instance;
    Ori orientation = Ori::Landscape;
    GamePlatform platform;
    bool duplicate = false; // a second instance that removed itself
    engine::EventHandle refreshHandle = 0;
};

} // namespace host
