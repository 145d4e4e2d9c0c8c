/*
 * Opens one face of a font file with FreeType and serves metrics, kerning and glyph bitmaps in
 * whole pixels. The constructor rejects unusable files, so the other methods can count on a
 * scalable face with a Unicode map. UseSize switches the face's one active size, and code that
 * reads sized data from FreeType goes through it first. Glyph and Rasterise share Render and the
 * glyph metrics cache; bitmaps themselves are not cached.
 */
#include "engine/text/Font.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

// Light hinting snaps only vertical stems and heights; outlines always, never embedded bitmaps,
// so every size looks alike.
constexpr FT_Int32 LoadFlags = FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;

// Adds half a pixel (32 of 64 units), then shifts: 100 gives 132 >> 6 = 2, and -100 gives -68 >> 6
// = -2. Exact halves go up, so -96 gives -1.
int Pixels(FT_Pos v) { return int((v + 32) >> 6); } // 26.6 fixed point to the nearest pixel

// Size in the upper 32 bits, index in the lower: size 16 with glyph 5 gives 0x1000000005, so no
// two pairs share a key.
std::uint64_t GlyphKey(std::uint32_t glyphIndex, int pixelSize) {
    return (std::uint64_t(pixelSize) << 32) | glyphIndex;
}

void CheckPixelSize(int pixelSize) {
    if (pixelSize < 1 || pixelSize > Font::MaxPixelSize)
        throw ArgumentOutOfRangeError(fmt::format("Font pixel size must be between 1 and {}.", Font::MaxPixelSize));
}

} // namespace

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    // The face belongs to the library, so it is released first. Both are null-checked because a
    // failed constructor also ends up here.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// An empty TESSEL_FONT counts as not set.
std::string Font::DefaultPath() {
    const char* env = std::getenv("TESSEL_FONT");
    return env && *env ? std::string(env) : std::string(SystemFontPath);
}

std::shared_ptr<Font> Font::OpenDefault() { return std::make_shared<Font>(DefaultPath(), 0); }

// fail always throws, so each check can rely on those before it. Members already built, including
// the Face, are then released.
Font::Font(const std::string& path_, int faceIndex_) : path(path_), faceIndex(faceIndex_), face(std::make_unique<Face>()) {
    const auto fail = [&](std::string_view why) {
        throw Error(fmt::format("Cannot open font \"{}\": {}.", path, why));
    };
    std::error_code ec;
    // The error_code overloads keep filesystem problems from throwing their own exception type; a
    // path that cannot be examined reads as missing.
    if (!std::filesystem::exists(path, ec)) fail("no such file");
    if (!std::filesystem::is_regular_file(path, ec)) fail("not a file");
    // FreeType gives negative indices a meaning of their own (querying the file), so they are
    // refused before FT_New_Face.
    if (faceIndex < 0) fail(fmt::format("it has no face {}", faceIndex));
    if (FT_Init_FreeType(&face->library) != 0) fail("FreeType cannot start");

    const FT_Error error = FT_New_Face(face->library, path.c_str(), faceIndex, &face->face);
    if (error == FT_Err_Unknown_File_Format) fail("not a font file");
    if (error == FT_Err_Invalid_Argument) fail(fmt::format("it has no face {}", faceIndex));
    if (error != 0) fail(fmt::format("not a readable font (FreeType error 0x{:02X})", error));
    // Bitmap-only faces offer a few fixed sizes, while callers may ask for any size, and Render
    // refuses embedded bitmaps.
    if (!FT_IS_SCALABLE(face->face)) fail("not a scalable font");
    // FT_Get_Char_Index looks codes up in the selected map, and GlyphIndex and HasGlyph pass it
    // Unicode code points.
    if (FT_Select_Charmap(face->face, FT_ENCODING_UNICODE) != 0) fail("it has no Unicode character map");
}

Font::~Font() = default;

int Font::FaceCount() const { return int(face->face->num_faces); }

std::string Font::FamilyName() const { return face->face->family_name ? face->face->family_name : ""; }

bool Font::HasKerning() const { return FT_HAS_KERNING(face->face); }

// activeSize starts at 0, which is not a valid size, so the first call always reaches FreeType. It
// changes only after success, so a failed size is tried again next time.
void Font::UseSize(int pixelSize) {
    CheckPixelSize(pixelSize);
    if (pixelSize == activeSize) return;
    // A width of 0 tells FreeType to use the height for both.
    if (FT_Set_Pixel_Sizes(face->face, 0, FT_UInt(pixelSize)) != 0)
        throw Error(fmt::format("Font \"{}\" cannot be set to {} pixels.", path, pixelSize));
    activeSize = pixelSize;
}

FontMetrics Font::Metrics(int pixelSize) {
    CheckPixelSize(pixelSize);
    if (auto it = metricsBySize.find(pixelSize); it != metricsBySize.end()) return it->second;
    UseSize(pixelSize);
    const FT_Size_Metrics& m = face->face->size->metrics;
    // With ascender 15, descender -4 and height 17, the adjustment below raises lineHeight to 15 +
    // 4 = 19.
    FontMetrics out{Pixels(m.ascender), Pixels(m.descender), Pixels(m.height)};
    // Some faces leave the line gap out of height; never let lines overlap.
    if (out.lineHeight < out.ascender - out.descender) out.lineHeight = out.ascender - out.descender;
    metricsBySize.emplace(pixelSize, out);
    return out;
}

bool Font::HasGlyph(char32_t codePoint) const { return FT_Get_Char_Index(face->face, FT_ULong(codePoint)) != 0; }

// Index 0 is cached as well, so a missing code point is looked up once.
std::uint32_t Font::GlyphIndex(char32_t codePoint) {
    if (auto it = glyphIndices.find(codePoint); it != glyphIndices.end()) return it->second;
    const std::uint32_t index = FT_Get_Char_Index(face->face, FT_ULong(codePoint));
    if (index == 0 && warnedMissing.insert(codePoint).second)
        Log::Warning(fmt::format("Font \"{}\" has no glyph for U+{:04X}; drawing its missing-glyph box.", path,
                                 std::uint32_t(codePoint)));
    glyphIndices.emplace(codePoint, index);
    return index;
}

// Renders even when only metrics are wanted, because the size and bearings come from the rendered
// bitmap. The caller stores the result; nothing is cached here.
GlyphBitmap Font::Render(std::uint32_t glyphIndex, int pixelSize, bool wantCoverage) {
    UseSize(pixelSize);
    FT_Face f = face->face;
    if (FT_Load_Glyph(f, glyphIndex, LoadFlags) != 0 || FT_Render_Glyph(f->glyph, FT_RENDER_MODE_LIGHT) != 0) {
        // A broken glyph draws as a blank of the face's average width rather than stopping the frame.
        Log::Warning(fmt::format("Font \"{}\" cannot render glyph {} at {} pixels.", path, glyphIndex, pixelSize));
        // Width, height and coverage stay empty, so only the pen moves: 8 pixels at size 16.
        GlyphBitmap blank;
        blank.metrics.glyphIndex = glyphIndex;
        blank.metrics.advance = pixelSize / 2;
        return blank;
    }
    const FT_GlyphSlot slot = f->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    GlyphBitmap out;
    // The advance is in 26.6 units and needs rounding; bitmap_left and bitmap_top are already
    // whole pixels.
    out.metrics = GlyphMetrics{glyphIndex, Pixels(slot->advance.x), slot->bitmap_left, slot->bitmap_top,
                               int(bitmap.width), int(bitmap.rows)};
    if (!wantCoverage || bitmap.width == 0 || bitmap.rows == 0) return out;

    const int w = int(bitmap.width), h = int(bitmap.rows);
    // resize fills with zeros, so a pixel mode not handled below comes out as blank coverage.
    out.coverage.resize(std::size_t(w) * std::size_t(h));
    // The pitch steps one row down; a negative pitch means the buffer starts at the bottom row.
    const unsigned char* top = bitmap.pitch >= 0 ? bitmap.buffer : bitmap.buffer - std::ptrdiff_t(h - 1) * bitmap.pitch;
    for (int y = 0; y < h; ++y) {
        // With pitch -8 and 3 rows, top is buffer + 16 and the rows read are at +16, +8 and +0.
        const unsigned char* row = top + std::ptrdiff_t(y) * bitmap.pitch;
        std::uint8_t* dst = out.coverage.data() + std::size_t(y) * std::size_t(w);
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            // Eight pixels per byte, leftmost in the highest bit: x = 10 tests byte 1 with mask
            // 0x20.
            for (int x = 0; x < w; ++x) dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            // Stretches fewer grey levels to 0..255: with 17 greys, value 8 becomes 8 * 255 / 16 =
            // 127.
            const int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
            for (int x = 0; x < w; ++x) dst[x] = std::uint8_t(levels == 255 ? row[x] : row[x] * 255 / levels);
        }
    }
    return out;
}

// References stay valid because entries are not erased and std::unordered_map does not move its
// elements when it grows.
const GlyphMetrics& Font::Glyph(std::uint32_t glyphIndex, int pixelSize) {
    CheckPixelSize(pixelSize);
    const std::uint64_t key = GlyphKey(glyphIndex, pixelSize);
    if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
    return glyphs.emplace(key, Render(glyphIndex, pixelSize, false).metrics).first->second;
}

// Renders anew on every call. emplace keeps an existing metrics entry, so references from Glyph
// are unaffected.
GlyphBitmap Font::Rasterise(std::uint32_t glyphIndex, int pixelSize) {
    GlyphBitmap out = Render(glyphIndex, pixelSize, true);
    glyphs.emplace(GlyphKey(glyphIndex, pixelSize), out.metrics);
    return out;
}

int Font::Kerning(std::uint32_t left, std::uint32_t right, int pixelSize) {
    if (!HasKerning() || left == 0 || right == 0) return 0;
    // Kerning is scaled to the active size, so that size must be set before asking.
    UseSize(pixelSize);
    FT_Vector delta{};
    if (FT_Get_Kerning(face->face, left, right, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return Pixels(delta.x);
}

} // namespace engine
