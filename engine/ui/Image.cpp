#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Color32.h"
#include "engine/core/FieldReader.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/core/RectTransform.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
const bool imageRegistered = ComponentRegistry::Register<Image>(&Image::ReadFields, &Image::CopyFields);
}  // namespace

namespace {

// The sprite's rectangle in texture coordinates (0 to 1, y up); the whole texture without one.
Rect OuterUv(const Sprite* sprite) {
    const Texture2D* t = sprite ? sprite->texture() : nullptr;
    if (!t) return {0, 0, 1, 1};
    const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    const Rect& r = sprite->rect();
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

using Polygon = std::vector<Vector2>;

// Keeps the part of `poly` on the left of the line through `at` in direction `dir` (or on the right).
Polygon ClipHalfPlane(const Polygon& poly, Vector2 at, Vector2 dir, bool left) {
    auto side = [&](Vector2 p) {
        const float cross = dir.x * (p.y - at.y) - dir.y * (p.x - at.x);
        return left ? cross : -cross;
    };
    Polygon out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const float sa = side(a), sb = side(b);
        if (sa >= 0) out.push_back(a);
        if ((sa >= 0) != (sb >= 0)) {
            const float t = sa / (sa - sb);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

Vector2 Direction(float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    return {std::cos(r), std::sin(r)};
}

// The unit square cut to the wedge about `centre` from `from` degrees counter-clockwise over `sweep`
// degrees (at most 180, so that the wedge is convex).
Polygon Wedge(Vector2 centre, float from, float sweep) {
    Polygon square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Polygon p = ClipHalfPlane(square, centre, Direction(from), true);
    return ClipHalfPlane(p, centre, Direction(from + sweep), false);
}

}  // namespace

void Image::SetSprite(Sprite* sprite) {
    _sprite = Handle<Sprite>(sprite);
    SetVerticesDirty();
}

void Image::SetOverrideSprite(Sprite* sprite) {
    _override = Handle<Sprite>(sprite);
    SetVerticesDirty();
}

Texture2D* Image::mainTexture() const {
    if (const Sprite* s = activeSprite())
        if (Texture2D* t = s->texture()) return t;
    return Graphic::mainTexture();
}

void Image::SetType(Type type) {
    _type = type;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    _fillMethod = method;
    const int origins = method == FillMethod::Horizontal || method == FillMethod::Vertical ? 2 : 4;
    if (_fillOrigin >= origins) _fillOrigin = 0;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    _fillAmount = amount > 0 ? std::min(amount, 1.0f) : 0.0f;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    const int origins = _fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical ? 2 : 4;
    if (origin < 0 || origin >= origins)
        throw std::invalid_argument("fill origin " + std::to_string(origin) + " (this fill method has 0 to " +
                                    std::to_string(origins - 1) + ")");
    _fillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    _fillClockwise = clockwise;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool fill) {
    _fillCenter = fill;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    _preserveAspect = preserve;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    const Sprite* s = activeSprite();
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!s || !rt) return;
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({s->rect().width, s->rect().height});
    SetVerticesDirty();
}

Rect Image::DrawingRect() const {
    Rect r = meshRect();
    const Sprite* s = activeSprite();
    if (!_preserveAspect || !s || r.width <= 0 || r.height <= 0) return r;
    const float aspect = s->rect().width / s->rect().height;
    const Vector2 pivot{-r.x / r.width, -r.y / r.height};  // the pivot's place in the rectangle
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Sprite* s = activeSprite();
    const Rect uv = OuterUv(s);
    const Color32 c = Color32::FromColor(color);
    if (_type == Type::Sliced && s && s->border() != Vector4{}) {
        PopulateSliced(vh, *s);
        return;
    }
    if (_type == Type::Tiled && s) {
        PopulateTiled(vh, *s);
        return;
    }
    const Rect r = _type == Type::Sliced || _type == Type::Tiled ? meshRect() : DrawingRect();
    if (_type == Type::Filled) {
        PopulateFilled(vh, r, uv);
        return;
    }
    AddQuad(vh, r, uv, c);
}

namespace {

// The nine parts of a sliced or tiled image: the edges of its columns (xs) and rows (ys) in the
// rectangle `r`, and of the sprite's matching parts in its texture (us, vs, within `uv`). Borders
// shrink in proportion when the rectangle is smaller than the two of them.
struct SliceGrid {
    std::array<float, 4> xs, ys, us, vs;
};

SliceGrid SlicesOf(const Rect& r, const Rect& uv, const Vector4& b, const Rect& sr) {
    float l = b.x, bottom = b.y, right = b.z, top = b.w;
    if (l + right > r.width && l + right > 0) {
        const float k = std::max(r.width, 0.0f) / (l + right);
        l *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = std::max(r.height, 0.0f) / (bottom + top);
        bottom *= k;
        top *= k;
    }
    return {{r.x, r.x + l, r.x + r.width - right, r.x + r.width},
            {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height},
            {uv.x, uv.x + uv.width * b.x / sr.width, uv.x + uv.width * (1 - b.z / sr.width), uv.x + uv.width},
            {uv.y, uv.y + uv.height * b.y / sr.height, uv.y + uv.height * (1 - b.w / sr.height), uv.y + uv.height}};
}

}  // namespace

void Image::PopulateSliced(VertexHelper& vh, const Sprite& sprite) const {
    const auto [xs, ys, us, vs] = SlicesOf(meshRect(), OuterUv(&sprite), sprite.border(), sprite.rect());
    const Color32 c = Color32::FromColor(color);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !_fillCenter) continue;
            AddQuad(vh, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                    {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, c);
        }
}

void Image::PopulateTiled(VertexHelper& vh, const Sprite& sprite) const {
    const Rect r = meshRect();
    if (!(r.width > 0) || !(r.height > 0)) return;
    const Vector4 b = sprite.border();
    const Rect& sr = sprite.rect();
    // Named references, not a structured binding: the tile lambda below captures them.
    const SliceGrid grid = SlicesOf(r, OuterUv(&sprite), b, sr);
    const auto &xs = grid.xs, &ys = grid.ys, &us = grid.us, &vs = grid.vs;
    // The middle of the sprite repeats at its own size (one canvas unit a sprite pixel); a mesh of
    // more than kMostTiles tiles uses larger ones.
    constexpr float kMostTiles = 10000;
    float tileWidth = sr.width - b.x - b.z, tileHeight = sr.height - b.y - b.w;
    const float middleWidth = xs[2] - xs[1], middleHeight = ys[2] - ys[1];
    if (tileWidth > 0 && tileHeight > 0) {
        const float tiles = std::ceil(middleWidth / tileWidth) * std::ceil(middleHeight / tileHeight);
        if (tiles > kMostTiles) {
            const float k = std::sqrt(tiles / kMostTiles);
            tileWidth *= k;
            tileHeight *= k;
        }
    }
    const Color32 c = Color32::FromColor(color);
    // Tiles from the lower-left corner of one part, the last ones cut (with their texture).
    auto tile = [&](int i, int j) {
        const float x0 = xs[i], x1 = xs[i + 1], y0 = ys[j], y1 = ys[j + 1];
        if (!(x1 > x0) || !(y1 > y0)) return;
        const float stepX = i == 1 && tileWidth > 0 ? tileWidth : x1 - x0;
        const float stepY = j == 1 && tileHeight > 0 ? tileHeight : y1 - y0;
        for (float y = y0; y < y1 - 1e-4f; y += stepY) {
            const float h = std::min(stepY, y1 - y);
            for (float x = x0; x < x1 - 1e-4f; x += stepX) {
                const float w = std::min(stepX, x1 - x);
                AddQuad(vh, {x, y, w, h},
                        {us[i], vs[j], (us[i + 1] - us[i]) * w / stepX, (vs[j + 1] - vs[j]) * h / stepY}, c);
            }
        }
    };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !_fillCenter && b != Vector4{}) continue;
            tile(i, j);
        }
}

void Image::PopulateFilled(VertexHelper& vh, const Rect& r, const Rect& uv) const {
    const float f = _fillAmount;
    if (f <= 0) return;
    const Color32 c = Color32::FromColor(color);
    std::vector<Polygon> parts;
    switch (_fillMethod) {
        case FillMethod::Horizontal:
            parts.push_back(_fillOrigin == 0 ? Polygon{{0, 0}, {f, 0}, {f, 1}, {0, 1}}
                                             : Polygon{{1 - f, 0}, {1, 0}, {1, 1}, {1 - f, 1}});
            break;
        case FillMethod::Vertical:
            parts.push_back(_fillOrigin == 0 ? Polygon{{0, 0}, {1, 0}, {1, f}, {0, f}}
                                             : Polygon{{0, 1 - f}, {1, 1 - f}, {1, 1}, {0, 1}});
            break;
        default: {
            // The centre and the counter-clockwise range [start, start + range] of each radial kind.
            static constexpr Vector2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float kCornerStart[4] = {0, 270, 180, 90};
            static constexpr Vector2 kEdges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float kEdgeStart[4] = {0, 270, 180, 90};
            static constexpr float kCentreStart[4] = {270, 0, 90, 180};
            Vector2 centre;
            float start, range;
            if (_fillMethod == FillMethod::Radial90) {
                centre = kCorners[_fillOrigin];
                start = kCornerStart[_fillOrigin];
                range = 90;
            } else if (_fillMethod == FillMethod::Radial180) {
                centre = kEdges[_fillOrigin];
                start = kEdgeStart[_fillOrigin];
                range = 180;
            } else {
                centre = {0.5f, 0.5f};
                start = kCentreStart[_fillOrigin];
                range = 360;
            }
            if (f >= 1 && range == 360) {
                parts.push_back({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
                break;
            }
            const float sweep = range * f;
            // Clockwise turns from the far end of a corner or edge range (from the start direction of
            // a full turn) towards lower angles; the wedge is then [end - sweep, end].
            float from;
            if (_fillClockwise) from = (range == 360 ? start : start + range) - sweep;
            else from = start;
            for (float done = 0; done < sweep; done += 180)
                parts.push_back(Wedge(centre, from + done, std::min(180.0f, sweep - done)));
            break;
        }
    }
    for (const Polygon& p : parts) {
        if (p.size() < 3) continue;
        const int s = vh.currentVertCount();
        for (Vector2 n : p)
            vh.AddVert({r.x + n.x * r.width, r.y + n.y * r.height, 0}, c, {uv.x + n.x * uv.width, uv.y + n.y * uv.height});
        for (int i = 1; i + 1 < static_cast<int>(p.size()); ++i) vh.AddTriangle(s, s + i, s + i + 1);
    }
}

void Image::ReadFields(Image& image, FieldReader& fields) {
    ReadGraphicFields(image, fields);
    fields.ReadEnum("type", image._type);
    fields.Read("fillMethod", image, &Image::SetFillMethod);
    fields.Read("fillAmount", image, &Image::SetFillAmount);
    fields.Read("fillOrigin", image, &Image::SetFillOrigin);
    fields.Read("fillClockwise", image._fillClockwise);
    fields.Read("fillCenter", image._fillCenter);
    fields.Read("preserveAspect", image._preserveAspect);
}

float Image::MinSize(int axis) const {
    const Sprite* s = activeSprite();
    if (!s || (_type != Type::Sliced && _type != Type::Tiled)) return 0;
    const Vector4 b = s->border();  // left, bottom, right, top
    return axis == 0 ? b.x + b.z : b.y + b.w;
}

float Image::PreferredSize(int axis) const {
    const Sprite* s = activeSprite();
    if (!s) return 0;
    if (_type == Type::Sliced || _type == Type::Tiled) return MinSize(axis);
    return axis == 0 ? s->rect().width : s->rect().height;
}

std::uint64_t Image::LayoutInputKey() const {
    // The sizes themselves: they are cheap to read, and nothing else changes them.
    std::uint64_t key = 0;
    for (const float size : {MinSize(0), MinSize(1), PreferredSize(0), PreferredSize(1)}) {
        std::uint32_t bits;
        std::memcpy(&bits, &size, sizeof bits);
        key = key * 0x100000001b3ULL ^ bits;
    }
    return key;
}

void Image::OnEnable() {
    if (LayoutRebuilder* rebuilder = LayoutRebuilder::Of(*this)) rebuilder->Register(*this, *this);
}

void Image::OnDisable() {
    if (LayoutRebuilder* rebuilder = LayoutRebuilder::Of(*this)) rebuilder->Unregister(*this);
}

void Image::CopyFields(const Image& from, Image& to, const CloneMap&) {
    CopyGraphicFields(from, to);
    to._sprite = from._sprite;
    to._override = from._override;
    to._type = from._type;
    to._fillMethod = from._fillMethod;
    to._fillAmount = from._fillAmount;
    to._fillOrigin = from._fillOrigin;
    to._fillClockwise = from._fillClockwise;
    to._fillCenter = from._fillCenter;
    to._preserveAspect = from._preserveAspect;
}

}  // namespace engine
