#pragma once
// The keys of the settings that work anywhere in the game: M mutes and unmutes, F11 goes full
// screen and back (both kept in the settings). It also shows the settings' notices (a damaged
// file, settings not saved) and a word on each mute, for a few seconds on the notice line.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class TransientText;

class SettingsKeys : public engine::Component {
public:
    static constexpr float NoticeSeconds = 5.0f;

    explicit SettingsKeys(TransientText* line = nullptr) : notice(line) {}

    engine::Ref<TransientText> notice;

    std::string ClassName() const override { return "SettingsKeys"; }

protected:
    void Update() override;
};

} // namespace game
