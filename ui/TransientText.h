#pragma once
// A line that shows for a few seconds and then goes: a notice ("白方停一手 White passed") or a
// status ("棋谱已保存 Saved: ..."). It sits on the object it shows and hides; Show writes the text,
// shows the object and starts the clock (game time); once the time is up the object is hidden,
// also when it comes back into view later (a panel opened again), so an old notice never shows.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class TransientText : public engine::Component {
public:
    static constexpr float DefaultSeconds = 3.0f;

    explicit TransientText(engine::Text* line = nullptr);

    engine::Ref<engine::Text> text; // where the words go (may sit below this object)

    // Shows `words` for `seconds` from now.
    void Show(const std::string& words, float seconds = DefaultSeconds);
    // Hides it now.
    void Hide();
    // Whether the words are on show now.
    bool Showing() const;

    std::string ClassName() const override { return "TransientText"; }

protected:
    void OnCreate() override;
    void OnEnable() override { HideIfExpired(); }
    void Update() override { HideIfExpired(); }

private:
    void HideIfExpired();

    float hideAt = 0.0f;
};

} // namespace game
