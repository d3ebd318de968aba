#include "engine/text/Font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

namespace engine {

struct Font::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    hb_buffer_t* buffer = nullptr;
    ~Handles() {
        if (buffer) hb_buffer_destroy(buffer);
        if (shaper) hb_font_destroy(shaper);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

std::string Describe(FT_Error error) {
    const char* text = FT_Error_String(error);
    return text ? std::string(text) : "FreeType error " + std::to_string(error);
}

// A 26.6 fixed-point value from pixels.
FT_Pos Fixed26(float pixels) { return static_cast<FT_Pos>(pixels * 64.0f); }

float BoldStrength(int size) { return static_cast<float>(size) / 24.0f; }

}  // namespace

int Font::Clamp(int size) { return std::clamp(size, 1, kMaxPixelSize); }

int Font::FaceCount(const std::filesystem::path& path) {
    Handles ft;
    if (FT_Init_FreeType(&ft.library) != 0) return 0;
    if (FT_New_Face(ft.library, path.c_str(), -1, &ft.face) != 0) return 0;
    return static_cast<int>(ft.face->num_faces);
}

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path, int faceIndex) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw LoadError("no font file at " + path.string());
    auto ft = std::make_unique<Handles>();
    if (FT_Error error = FT_Init_FreeType(&ft->library))
        throw LoadError("FreeType did not start: " + Describe(error));
    if (FT_Error error = FT_New_Face(ft->library, path.c_str(), faceIndex, &ft->face))
        throw LoadError(path.string() + " is not a font that FreeType reads (face " + std::to_string(faceIndex) +
                        "): " + Describe(error));
    const bool colorBitmaps = FT_HAS_COLOR(ft->face) && ft->face->num_fixed_sizes > 0;
    if (!colorBitmaps && (!FT_IS_SCALABLE(ft->face) || ft->face->units_per_EM == 0))
        throw LoadError(path.string() + " has no outlines (only fixed-size bitmaps), which labels cannot scale");
    if (FT_Select_Charmap(ft->face, FT_ENCODING_UNICODE) != 0)
        throw LoadError(path.string() + " has no Unicode character map");
    return std::unique_ptr<Font>(new Font(path, std::move(ft)));
}

Font::Font(std::filesystem::path path, std::unique_ptr<Handles> handles)
    : _path(std::move(path)), _ft(std::move(handles)) {
    _familyName = _ft->face->family_name ? _ft->face->family_name : _path.stem().string();
    _unitsPerEm = static_cast<float>(_ft->face->units_per_EM);
    const FT_Face face = _ft->face;
    if (!FT_IS_SCALABLE(face) && FT_HAS_COLOR(face) && face->num_fixed_sizes > 0) {
        // The largest strike, scaled down to the sizes asked for.
        int best = 0;
        for (int i = 1; i < face->num_fixed_sizes; ++i)
            if (face->available_sizes[i].y_ppem > face->available_sizes[best].y_ppem) best = i;
        if (FT_Select_Size(face, best) == 0) {
            _strike = std::max(1, static_cast<int>((face->available_sizes[best].y_ppem + 32) >> 6));
            // Its "design units" are 26.6 pixels of its strike.
            _unitsPerEm = static_cast<float>(_strike) * 64.0f;
            _ascender = static_cast<float>(face->size->metrics.ascender);
            _descender = static_cast<float>(-face->size->metrics.descender);
            _height = static_cast<float>(face->size->metrics.height);
        }
    } else {
        _ascender = static_cast<float>(face->ascender);
        _descender = static_cast<float>(-face->descender);
        _height = static_cast<float>(face->height);
    }
}

Font& Font::FontFor(char32_t code) {
    if (_fallbacks.empty() || HasGlyph(code)) return *this;
    if (auto it = _fontFor.find(code); it != _fontFor.end()) return *it->second;
    Font* found = this;
    for (Font* f : _fallbacks)
        if (f && f != this && f->HasGlyph(code)) {
            found = f;
            break;
        }
    _fontFor.emplace(code, found);
    return *found;
}

namespace {

// A colour bitmap (premultiplied BGRA from FreeType) scaled by `k` with area averaging, to straight RGBA.
void ScaleColor(const FT_Bitmap& bitmap, float k, Font::Bitmap& out) {
    const int sw = static_cast<int>(bitmap.width), sh = static_cast<int>(bitmap.rows);
    out.width = std::max(1, static_cast<int>(std::lround(sw * k)));
    out.height = std::max(1, static_cast<int>(std::lround(sh * k)));
    out.color.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    const float fx = static_cast<float>(sw) / static_cast<float>(out.width);
    const float fy = static_cast<float>(sh) / static_cast<float>(out.height);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const float x0 = x * fx, x1 = (x + 1) * fx, y0 = y * fy, y1 = (y + 1) * fy;
            double sum[4] = {0, 0, 0, 0}, area = 0;
            for (int sy = static_cast<int>(y0); sy < std::min(sh, static_cast<int>(std::ceil(y1))); ++sy)
                for (int sx = static_cast<int>(x0); sx < std::min(sw, static_cast<int>(std::ceil(x1))); ++sx) {
                    const float wx = std::min(x1, sx + 1.0f) - std::max(x0, static_cast<float>(sx));
                    const float wy = std::min(y1, sy + 1.0f) - std::max(y0, static_cast<float>(sy));
                    const double w = static_cast<double>(wx) * wy;
                    const int row = bitmap.pitch >= 0 ? sy : sh - 1 - sy;
                    const unsigned char* p = bitmap.buffer + row * std::abs(bitmap.pitch) + sx * 4;
                    for (int c = 0; c < 4; ++c) sum[c] += w * p[c];
                    area += w;
                }
            if (area <= 0) continue;
            const double a = sum[3] / area;
            std::uint8_t* o = out.color.data() + (static_cast<std::size_t>(y) * out.width + x) * 4;
            const auto straight = [&](double premultiplied) {
                return a > 0 ? static_cast<std::uint8_t>(std::clamp(premultiplied / area * 255.0 / a + 0.5, 0.0, 255.0)) : 0;
            };
            o[0] = straight(sum[2]);  // BGRA to RGBA
            o[1] = straight(sum[1]);
            o[2] = straight(sum[0]);
            o[3] = static_cast<std::uint8_t>(std::clamp(a + 0.5, 0.0, 255.0));
            out.coverage[static_cast<std::size_t>(y) * out.width + x] = o[3];
        }
}

}  // namespace

Font::~Font() = default;

unsigned Font::GlyphIndex(char32_t code) {
    auto it = _glyphIndex.find(code);
    if (it != _glyphIndex.end()) return it->second;
    const unsigned index = FT_Get_Char_Index(_ft->face, code);
    _glyphIndex.emplace(code, index);
    return index;
}

bool Font::HasGlyph(char32_t code) { return GlyphIndex(code) != 0; }

bool Font::HasKerning() const { return FT_HAS_KERNING(_ft->face); }

Font::LineMetrics Font::Line(int size) const {
    const float scale = static_cast<float>(Clamp(size)) / _unitsPerEm;
    return {_ascender * scale, _descender * scale, _height * scale};
}

float Font::Advance(char32_t code, int size, unsigned style) {
    size = Clamp(size);
    const unsigned index = GlyphIndex(code);
    auto it = _advance.find(index);
    if (it == _advance.end()) {
        FT_Fixed units = 0;
        if (_strike > 0) {
            if (FT_Load_Glyph(_ft->face, index, FT_LOAD_COLOR) == 0) units = _ft->face->glyph->advance.x;
        } else if (FT_Get_Advance(_ft->face, index, FT_LOAD_NO_SCALE, &units) != 0) {
            units = 0;
        }
        it = _advance.emplace(index, static_cast<long>(units)).first;
    }
    float advance = static_cast<float>(it->second) * static_cast<float>(size) / _unitsPerEm;
    if (style & kBold) advance += BoldStrength(size);
    return advance;
}

float Font::Kerning(char32_t left, char32_t right, int size) {
    if (!HasKerning()) return 0;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(_ft->face, GlyphIndex(left), GlyphIndex(right), FT_KERNING_UNSCALED, &delta) != 0) return 0;
    return static_cast<float>(delta.x) * static_cast<float>(Clamp(size)) / _unitsPerEm;
}

const std::vector<Font::ShapedGlyph>& Font::Shape(std::u32string_view run, int size, unsigned style) {
    size = Clamp(size);
    std::u32string& key = _shapeKey;  // kept between calls: a look-up allocates nothing
    key.clear();
    key += static_cast<char32_t>(size);
    key += static_cast<char32_t>(style);
    key += run;
    if (auto it = _shaped.find(key); it != _shaped.end()) return it->second;
    if (!_ft->shaper) {
        // HarfBuzz reads the font's tables through FreeType's face; positions come in the units the
        // advances use (design units, or 26.6 pixels of a colour font's bitmaps).
        _ft->shaper = hb_ft_font_create_referenced(_ft->face);
        hb_ot_font_set_funcs(_ft->shaper);
        const int units = static_cast<int>(_unitsPerEm);
        hb_font_set_scale(_ft->shaper, units, units);
        _ft->buffer = hb_buffer_create();
    }
    hb_buffer_t* buffer = _ft->buffer;
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(run.data()), static_cast<int>(run.size()), 0,
                        static_cast<int>(run.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(_ft->shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    const float scale = static_cast<float>(size) / _unitsPerEm;
    const float bold = (style & kBold) ? BoldStrength(size) : 0.0f;
    std::vector<ShapedGlyph> glyphs(count);
    for (unsigned i = 0; i < count; ++i) {
        glyphs[i].glyph = info[i].codepoint;
        glyphs[i].cluster = info[i].cluster;
        glyphs[i].advance = static_cast<float>(pos[i].x_advance) * scale + (pos[i].x_advance != 0 ? bold : 0.0f);
        glyphs[i].xOffset = static_cast<float>(pos[i].x_offset) * scale;
        glyphs[i].yOffset = static_cast<float>(pos[i].y_offset) * scale;
    }
    // A bounded memory: the labels of a screen reuse a few thousand runs at most.
    if (_shaped.size() > 8192) _shaped.clear();
    return _shaped.emplace(key, std::move(glyphs)).first->second;
}

Font::Bitmap Font::Render(char32_t code, int size, unsigned style) { return RenderGlyph(GlyphIndex(code), size, style); }

Font::Bitmap Font::RenderGlyph(unsigned glyph, int size, unsigned style) {
    size = Clamp(size);
    const FT_Face face = _ft->face;
    Bitmap out;
    if (_strike > 0) {
        // A colour bitmap at the font's own size, scaled to this one.
        if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) != 0) return out;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.width == 0 || bitmap.rows == 0) return out;
        const float k = static_cast<float>(size) / static_cast<float>(_strike);
        ScaleColor(bitmap, k, out);
        out.left = static_cast<int>(std::lround(slot->bitmap_left * k));
        out.top = static_cast<int>(std::lround(slot->bitmap_top * k));
        return out;
    }
    if (size != _pixelSize) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) return out;
        _pixelSize = size;
    }
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return out;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (style & kBold) FT_Outline_Embolden(&slot->outline, Fixed26(BoldStrength(size)));
        if (style & kItalic) {
            const FT_Matrix shear{0x10000, static_cast<FT_Fixed>(0.2 * 0x10000), 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return out;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return out;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    const int pitch = bitmap.pitch;
    for (int row = 0; row < out.height; ++row) {
        // A negative pitch means the rows are stored from the bottom.
        const unsigned char* source =
            pitch >= 0 ? bitmap.buffer + row * pitch : bitmap.buffer + (out.height - 1 - row) * -pitch;
        std::memcpy(out.coverage.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(out.width), source,
                    static_cast<std::size_t>(out.width));
    }
    if (bitmap.num_grays != 256) {
        const int grays = std::max(1, bitmap.num_grays - 1);
        for (std::uint8_t& c : out.coverage) c = static_cast<std::uint8_t>(c * 255 / grays);
    }
    return out;
}

}  // namespace engine
