// Laying out and rasterising a status line of the HUD, with cold and warm glyph caches.
//
// "Cold" comes in two strengths: the first text of a font opened just now also pays FreeType's
// one-time hinter set-up for each script it meets and the making of the atlas page; new glyphs
// of a font in use only cost rendering, packing and the page upload.

#include "engine/text/TextLayout.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

constexpr std::string_view StatusLine = "黑方  37.5%";
const std::string FontPath(Font::SystemFontPath);

TextSettings StatusSettings() {
    TextSettings s;
    s.pixelSize = 28;
    s.horizontal = HorizontalAlignment::Centre;
    s.vertical = VerticalAlignment::Middle;
    return s;
}

constexpr TextRect StatusRect{0, 0, 240, 40};

void FontOpen(benchmark::State& state) {
    for (auto _ : state) {
        Font font(FontPath);
        benchmark::DoNotOptimize(font.FaceCount());
    }
}
BENCHMARK(FontOpen)->Unit(benchmark::kMicrosecond);

// The first text of a font opened just now (the open itself not timed), page upload included.
void StatusLineNewFont(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto font = std::make_shared<Font>(FontPath);
        state.ResumeTiming();
        GlyphAtlas atlas(font);
        TextLayout layout = TextLayout::Build(atlas, StatusLine, StatusSettings(), StatusRect);
        atlas.Apply();
        benchmark::DoNotOptimize(layout.Quads().data());
    }
}
BENCHMARK(StatusLineNewFont)->Unit(benchmark::kMicrosecond);

// A font in use and an atlas whose page exists, none of the line's glyphs cached: seven glyphs
// rendered and packed, and the 512 x 512 page uploaded.
void StatusLineNewGlyphs(benchmark::State& state) {
    auto font = std::make_shared<Font>(FontPath);
    TextLayout::Measure(*font, StatusLine, StatusSettings()); // the hinter's set-up, once
    for (auto _ : state) {
        state.PauseTiming();
        auto atlas = std::make_unique<GlyphAtlas>(font);
        atlas->Glyph(U'白', StatusSettings().pixelSize); // makes the page
        state.ResumeTiming();
        TextLayout layout = TextLayout::Build(*atlas, StatusLine, StatusSettings(), StatusRect);
        atlas->Apply();
        benchmark::DoNotOptimize(layout.Quads().data());
        state.PauseTiming();
        atlas.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(StatusLineNewGlyphs)->Unit(benchmark::kMicrosecond);

// Every glyph cached: what laying the line out again costs whenever its text changes.
void StatusLineWarm(benchmark::State& state) {
    GlyphAtlas atlas(std::make_shared<Font>(FontPath));
    TextLayout::Build(atlas, StatusLine, StatusSettings(), StatusRect);
    atlas.Apply();
    for (auto _ : state) {
        TextLayout layout = TextLayout::Build(atlas, StatusLine, StatusSettings(), StatusRect);
        benchmark::DoNotOptimize(layout.Quads().data());
    }
    if (atlas.IsDirty()) state.SkipWithError("a warm layout must not touch the atlas");
}
BENCHMARK(StatusLineWarm);

// The layout system's question for a preferred size, glyph metrics cached.
void StatusLineMeasureWarm(benchmark::State& state) {
    Font font(FontPath);
    TextLayout::Measure(font, StatusLine, StatusSettings());
    for (auto _ : state) benchmark::DoNotOptimize(TextLayout::Measure(font, StatusLine, StatusSettings()));
}
BENCHMARK(StatusLineMeasureWarm);

} // namespace
