/*
 * Hands out one font, opened on first use and held strongly, and one atlas held weakly.
 */
#include "engine/ui/UiFonts.h"

namespace engine {
namespace {

std::weak_ptr<GlyphAtlas>& SharedAtlas() {
    static std::weak_ptr<GlyphAtlas> atlas;
    return atlas;
}

std::shared_ptr<Font>& SharedFont() {
    static std::shared_ptr<Font> font;
    return font;
}

} // namespace

std::shared_ptr<Font> UiFonts::DefaultFont() {
    if (!SharedFont()) SharedFont() = Font::OpenDefault();
    return SharedFont();
}

void UiFonts::Release() {
    // Drops only these references: an atlas that a text still holds lives on with it, while later
    // callers get a new one.
    SharedAtlas().reset();
    SharedFont().reset();
}

std::shared_ptr<GlyphAtlas> UiFonts::DefaultAtlas() {
    if (auto held = SharedAtlas().lock()) return held;
    auto atlas = std::make_shared<GlyphAtlas>(DefaultFont(), 512, 2048);
    SharedAtlas() = atlas;
    return atlas;
}

void UiFonts::ApplyAtlas() {
    if (auto held = SharedAtlas().lock()) held->Apply();
}

} // namespace engine
