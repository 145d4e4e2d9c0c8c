#pragma once
// The passes-in-a-row line under the status rows of a traditional match. Hidden while nobody has
// passed since the last stone; then "连续停手 2/4 Passes in a row", and when one more pass ends the
// match "再停一手结束 Next pass ends the match". Follows the match every frame (a pass, a stone,
// an undo, a change of language), and is hidden once play has ended.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

namespace game {

class PassWarning : public engine::Component {
public:
    PassWarning(engine::SceneObject* line, engine::Text* text);

    engine::Ref<engine::SceneObject> lineObject; // shown only while there is something to say
    engine::Ref<engine::Text> lineText;

    // What the line says after `passes` passes in a row of `players` (empty: nothing to say), in
    // the current language.
    static std::string Text(int passes, int players);

    std::string ClassName() const override { return "PassWarning"; }

protected:
    void OnCreate() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};

} // namespace game
