#pragma once
// A UI image: a graphic that fills its rectangle with a texture (or, with none, a solid colour).
// (engine::Image is the CPU picture of ImageFile; this is the component that draws one.)

#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

class UiImage : public Graphic {
public:
    // Not owned; it must outlive the image's drawing. Null draws the colour alone.
    const Texture* GetTexture() const { return texture; }
    void SetTexture(const Texture* value) { texture = value; }
    // The part of the texture shown.
    Vec2 UvMin() const { return uvMin; }
    Vec2 UvMax() const { return uvMax; }
    void SetUvRect(Vec2 min, Vec2 max) { uvMin = min; uvMax = max; }

    void Populate(std::vector<UiQuad>& out, float canvasScale) override;

private:
    const Texture* texture = nullptr;
    Vec2 uvMin{0.0f, 0.0f};
    Vec2 uvMax{1.0f, 1.0f};
};

} // namespace engine
