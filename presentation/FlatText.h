#pragma once
// Text lying flat on the board: labels in the board object's local units (the XY plane, +Z towards
// the viewer, a label's up along +Y), drawn with the UI's font and glyph atlas through
// "Materials/BoardLabel" (alpha-blended, depth-tested, no depth writes). The move numbers on the
// stones and the coordinates around the board are made of these.
//
// One hidden or shown child object per atlas page the labels use, under the parent given to
// Create; Set replaces every label at once. Without the material or the font it logs a warning
// once and shows nothing.

#include "engine/core/Rgba.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GlyphAtlas;
class Material;
class World;
} // namespace engine

namespace game {

struct FlatLabel {
    std::string text;
    engine::Vec3 centre;    // of the text's ink box, in the parent's local units
    float height = 0.0f;    // of a digit or capital letter, in the parent's local units
    float maxWidth = 0.0f;  // the text shrinks to fit this width (0: no limit)
    engine::Rgba ink{0, 0, 0, 1};
};

// An ink that stands off `background`: dark on a light colour, light on a dark one (the rule of
// the last-move ring's shader).
engine::Rgba InkOn(engine::Rgba background);

class FlatText {
public:
    static constexpr const char* MaterialPath = "Materials/BoardLabel";
    // The glyphs' raster size: about what a label covers on a 720-line screen, so they are
    // neither blurred nor aliased much in either view.
    static constexpr int PixelSize = 28;

    // Makes nothing yet; `name` prefixes the page objects ("{name}0", ...).
    void Create(engine::World& world, engine::SceneObject& parent, std::string name);
    void Destroy();
    // Shows exactly these labels (none: every page object hidden).
    void Set(const std::vector<FlatLabel>& labels);
    // The labels shown, as last set.
    const std::vector<FlatLabel>& Labels() const { return shown; }
    // The page objects made so far.
    const std::vector<engine::Ref<engine::SceneObject>>& Pages() const { return pages; }

private:
    bool Ready();

    engine::World* world = nullptr;
    engine::Ref<engine::SceneObject> parent;
    std::string name;
    std::shared_ptr<engine::GlyphAtlas> atlas;
    std::shared_ptr<engine::Material> materialTemplate;
    bool warned = false;
    std::vector<engine::Ref<engine::SceneObject>> pages;
    std::vector<FlatLabel> shown;
};

} // namespace game
