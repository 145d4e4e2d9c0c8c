/*
 * Turns a list of labels into textured quads, one mesh per glyph atlas page. Set lays out each
 * label, gathers its glyph quads by page, then gives each used page's object a newly built mesh
 * and shows it. Ready loads the material and atlas on the first Set that has labels, so Create
 * must have supplied the world and parent by then. Page objects are kept between calls and only
 * hidden when unused, until Destroy removes them.
 */
#include "presentation/FlatText.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/MeshHolder.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/UiFonts.h"
#include "presentation/MarkerQuad.h"

#include <algorithm>
#include <limits>
#include <map>

namespace game {

// Weighs the channels by perceived brightness and ignores alpha. Pure green gives 0.587, above
// 0.45, so it gets the dark ink; pure red gives 0.299 and gets the light one.
engine::Rgba InkOn(engine::Rgba background) {
    const float luma = 0.299f * background.r + 0.587f * background.g + 0.114f * background.b;
    return luma > 0.45f ? engine::Rgba(0.08f, 0.07f, 0.06f, 0.95f) : engine::Rgba(0.97f, 0.95f, 0.90f, 0.95f);
}

void FlatText::Create(engine::World& w, engine::SceneObject& p, std::string n) {
    world = &w;
    parent = p;
    name = std::move(n);
}

void FlatText::Destroy() {
    if (world)
        for (auto& page : pages)
            if (page) world->Destroy(*page);
    pages.clear();
    shown.clear();
    atlas.reset();
    materialTemplate.reset();
}

bool FlatText::Ready() {
    if (atlas && materialTemplate) return true;
    // A missing world or parent does not set warned, so a call before Create leaves the one
    // loading attempt unused. After a failed attempt, warned stops further loading and logging.
    if (warned || !world || !parent) return false;
    materialTemplate = LoadMarkerMaterial(MaterialPath);
    try {
        if (materialTemplate) atlas = engine::UiFonts::DefaultAtlas();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Board labels have no font: ") + e.what());
    }
    if (!materialTemplate) engine::Log::Warning("Board label material not found in Resources at 'Materials/BoardLabel'.");
    warned = !(atlas && materialTemplate);
    return !warned;
}

void FlatText::Set(const std::vector<FlatLabel>& labels) {
    // Stored before anything can fail, so Labels() reports the request even when nothing can be
    // drawn.
    shown = labels;
    struct PageMesh {
        std::vector<engine::Vec3> positions;
        std::vector<engine::Vec2> uvs;
        std::vector<engine::Rgba> colours;
        std::vector<std::uint32_t> indices;
    };
    // Keyed by atlas page, since each page has its own texture and so needs its own mesh and
    // material.
    std::map<int, PageMesh> meshes;
    if (!labels.empty() && Ready()) {
        engine::TextSettings settings;
        settings.pixelSize = PixelSize;
        settings.horizontal = engine::HorizontalAlignment::Left;
        settings.vertical = engine::VerticalAlignment::Bottom;
        // The ink height of a capital or digit at this raster size.
        const engine::AtlasGlyph& reference = atlas->Glyph(U'0', PixelSize);
        // At least 1, because the scale below divides by it.
        const float inkHeight = std::max(1.0f, float(reference.metrics.height));
        for (const FlatLabel& label : labels) {
            const engine::TextLayout layout = engine::TextLayout::Build(*atlas, label.text, settings, {0, 0, 0, 0});
            // Without quads the bounds below would keep their extreme starting values and give a
            // meaningless middle.
            if (layout.Quads().empty()) continue;
            engine::Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
            engine::Vec2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
            for (const engine::GlyphQuad& q : layout.Quads()) {
                lo = {std::min(lo.x, q.min.x), std::min(lo.y, q.min.y)};
                hi = {std::max(hi.x, q.max.x), std::max(hi.y, q.max.y)};
            }
            float scale = label.height / inkHeight;
            // With an ink height of 20, a label height of 0.4 gives scale 0.02, so ink 50 wide
            // covers 1.0. A maxWidth of 0.8 lowers the scale to 0.8 / 50 = 0.016, and the height
            // shrinks with it to 0.32.
            if (label.maxWidth > 0 && (hi.x - lo.x) * scale > label.maxWidth) scale = label.maxWidth / (hi.x - lo.x);
            const engine::Vec2 middle{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
            for (const engine::GlyphQuad& q : layout.Quads()) {
                PageMesh& m = meshes[q.page];
                const auto base = std::uint32_t(m.positions.size());
                // Offsets are taken from the middle of the ink box, so the visible glyphs are
                // centred, not the layout's origin.
                const float x0 = label.centre.x + (q.min.x - middle.x) * scale;
                const float x1 = label.centre.x + (q.max.x - middle.x) * scale;
                const float y0 = label.centre.y + (q.min.y - middle.y) * scale;
                const float y1 = label.centre.y + (q.max.y - middle.y) * scale;
                const float z = label.centre.z;
                m.positions.insert(m.positions.end(), {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}});
                // Same corner order as the positions above; the two must change together.
                m.uvs.insert(m.uvs.end(), {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}});
                m.colours.insert(m.colours.end(), 4, label.ink);
                // Two triangles sharing the diagonal from corner 0 to corner 2. The second quad on
                // a page has base 4 and adds 4, 5, 6, 4, 6, 7.
                for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
            }
        }
        atlas->Apply();
    }
    // Hiding everything first covers pages the new labels no longer use, and also an empty list or
    // a failed Ready, where meshes stays empty.
    for (auto& page : pages)
        if (page) page->SetActive(false);
    for (auto& [page, data] : meshes) {
        // Fills gaps so that the index in pages equals the atlas page: if only page 2 is used
        // first, 0 and 1 are made too and stay hidden.
        while (int(pages.size()) <= page) {
            auto material = std::make_shared<engine::Material>(*materialTemplate);
            material->SetMainTexture(&atlas->PageTexture(int(pages.size())));
            pages.emplace_back(MakeMarkerQuad(*world, *parent, name + std::to_string(pages.size()), std::move(material)));
        }
        engine::SceneObject* o = pages[std::size_t(page)].Get();
        if (!o) continue;
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetIndices(std::move(data.indices));
        mesh->SetPositions(std::move(data.positions));
        mesh->SetTexCoords(std::move(data.uvs));
        mesh->SetColors(std::move(data.colours));
        if (auto* holder = o->GetComponent<engine::MeshHolder>()) holder->SetSharedMesh(std::move(mesh));
        o->SetActive(true);
    }
}

} // namespace game
