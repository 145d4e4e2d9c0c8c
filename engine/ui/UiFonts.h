#pragma once
// The UI's font and glyph atlas: the game's font (Font::DefaultPath, Chinese and Latin), opened
// once, and one atlas shared by every text while any text holds it. The atlas's pages live on
// the graphics device, so the library keeps it by weak reference: when the last text goes, the
// pages go with it, before the device does.

#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"

#include <memory>

namespace engine {

class UiFonts {
public:
    UiFonts() = delete;
    static std::shared_ptr<Font> DefaultFont();
    static std::shared_ptr<GlyphAtlas> DefaultAtlas();
    // Uploads the atlas pages that changed (once per frame, before drawing).
    static void ApplyAtlas();
    // Forgets the font and the atlas, so the next use opens them afresh (on the device then
    // current). engine::Runtime calls it before its device goes.
    static void Release();
};

} // namespace engine
