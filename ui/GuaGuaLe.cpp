#include "ui/GuaGuaLe.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/CloneMap.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransformUtility.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<GuaGuaLe>(&GuaGuaLe::ReadFields, &GuaGuaLe::CopyFields);

int Sign(int v) { return (v > 0) - (v < 0); }

// A cell is clear at an alpha of 0.3 or less; without a pixel, after this many erases (1, 0.5, 0).
constexpr float kClearAlpha = 0.3f;
constexpr std::uint8_t kEdgeErasesToClear = 2;
}  // namespace

void GuaGuaLe::ReadFields(GuaGuaLe& card, engine::FieldReader& fields) { fields.ReadRef("_image", card._image); }

void GuaGuaLe::CopyFields(const GuaGuaLe& from, GuaGuaLe& to, const engine::CloneMap& map) {
    to._image = map.Map(from._image);
    to.brushScale = from.brushScale;
}

void GuaGuaLe::AddOnOpened(OpenedCallback callback) {
    if (!callback) return;
    if (!_onOpened) {
        _onOpened = std::move(callback);
        return;
    }
    _onOpened = [first = std::move(_onOpened), second = std::move(callback)](bool opened) {
        first(opened);
        second(opened);
    };
}

void GuaGuaLe::NotifyOpened(bool opened) {
    if (_onOpened) {
        const OpenedCallback listeners = _onOpened;  // a listener may replace them while it runs
        listeners(opened);
    }
}

void GuaGuaLe::Awake() {
    _rectTransform = engine::Handle<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(&transform()));
}

void GuaGuaLe::Start() {
    engine::RawImage* cover = _image.TryGet();
    engine::Texture2D* face = cover ? cover->texture() : nullptr;
    if (!face) {
        engine::Debug::LogError("GuaGuaLe on '" + gameObject().name() + "': " +
                                (cover ? "the cover image has no texture" : "no cover image (_image)") +
                                "; the card stays inert");
        return;
    }
    _width = face->width();
    _height = face->height();
    _halfWidth = _width / 2;
    _halfHeight = _height / 2;
    _texRender = std::make_unique<engine::Texture2D>(_width, _height, engine::TextureFormat::RGBA32, "GuaGuaLe mask");
    FreshBitMap();
    Reset(false);
}

void GuaGuaLe::FreshBitMap() {
    _bitMap.assign(static_cast<std::size_t>(_width + 1) * static_cast<std::size_t>(_height + 1), GGBitMap{});
    _edgeHits.assign(_bitMap.size(), 0);
}

std::int32_t GuaGuaLe::NextSegment() {
    if (_lastSegment == std::numeric_limits<std::int32_t>::max()) {
        // No segment is under way, so forgetting which one touched a cell loses nothing.
        for (GGBitMap& cell : _bitMap) cell.step = 0;
        _lastSegment = 0;
    }
    return ++_lastSegment;
}

engine::Material* GuaGuaLe::CoverMaterial() {
    engine::RawImage* cover = _image.TryGet();
    if (!cover) return nullptr;
    if (engine::Material* m = cover->material()) return m;
    if (!_ownMaterial) {
        _ownMaterial = std::make_unique<engine::Material>("GuaGuaLe cover");
        _ownMaterial->SetShader(engine::Material::kAlphaMaskShader);
    }
    cover->SetMaterial(_ownMaterial.get());
    return _ownMaterial.get();
}

void GuaGuaLe::UploadMask() {
    _texRender->Apply();
    if (engine::Material* m = CoverMaterial()) m->SetTexture(engine::Material::kAlphaMaskProperty, _texRender.get());
}

void GuaGuaLe::SetTexture(engine::Texture2D* tex) {
    if (engine::RawImage* cover = _image.TryGet()) cover->SetTexture(tex);
    else engine::Debug::LogError("GuaGuaLe on '" + gameObject().name() + "': no cover image to set a texture on");
}

void GuaGuaLe::Reset(bool clear) {
    if (!_texRender) return;
    _isOpened = false;
    std::vector<std::uint8_t> pixels = _texRender->GetRawTextureData();
    const std::uint8_t alpha = clear ? 0 : 255;
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = alpha;
    _texRender->LoadRawTextureData(std::move(pixels));
    UploadMask();
    if (clear) return;
    FreshBitMap();
    isMoving = false;
    start = {0, 0};
}

engine::Vector2 GuaGuaLe::LocalPoint(engine::Vector2 screenPosition) const {
    const engine::RectTransform* rect = _rectTransform.TryGet();
    engine::Vector2 local{0, 0};
    if (!rect || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPosition,
                                                                                   engine::Camera::main(), local))
        return {0, 0};
    return local;
}

void GuaGuaLe::OnPointerDown(const engine::PointerEventData& data) {
    start = LocalPoint(data.position);
    isMoving = true;
}

void GuaGuaLe::OnPointerUp(const engine::PointerEventData& data) {
    isMoving = false;
    OnMouseMove(data.position);
    currStep = 0;
    start = {0, 0};
}

void GuaGuaLe::Update() {
    if (!isMoving || !_texRender) return;
    const engine::Vector2 pointer =
        engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Input::mousePosition();
    OnMouseMove(pointer);
    if (_isOpened || !CheckState()) {
        UploadMask();
        return;
    }
    isMoving = false;
    _isOpened = true;
    start = {0, 0};
    NotifyOpened(true);
}

void GuaGuaLe::OnMouseMove(engine::Vector2 screenPosition) {
    if (!_texRender) return;
    end = LocalPoint(screenPosition);
    if (start.x == 0 && start.y == 0) return;
    if (end.x == start.x && end.y == start.y) return;
    auto pixel = [this](float v, int half) { return half + static_cast<int>(std::trunc(v)); };
    Line(pixel(start.x, _halfWidth), pixel(start.y, _halfHeight), pixel(end.x, _halfWidth), pixel(end.y, _halfHeight),
         NextSegment());
    start = end;
    ++currStep;
}

void GuaGuaLe::Line(int x1, int y1, int x2, int y2, std::int32_t segment) {
    const int dx = x2 - x1, dy = y2 - y1;
    const int incx = Sign(dx), incy = Sign(dy);
    const int adx = std::abs(dx), ady = std::abs(dy);
    // The fast direction takes a step every time, the slow one when the error term runs out.
    int pdx, pdy, es, el;
    if (adx > ady) {
        pdx = incx;
        pdy = 0;
        es = ady;
        el = adx;
    } else {
        pdx = 0;
        pdy = incy;
        es = adx;
        el = ady;
    }
    const int radius = brushScale / 2;
    int x = x1, y = y1;
    int err = el / 2;
    DrawBrushPoint(x, y, radius, segment);
    for (int t = 0; t < el; ++t) {
        err -= es;
        if (err < 0) {
            err += el;
            x += incx;
            y += incy;
        } else {
            x += pdx;
            y += pdy;
        }
        DrawBrushPoint(x, y, radius, segment);
    }
}

void GuaGuaLe::DrawBrushPoint(int px, int py, int radius, std::int32_t segment) {
    const int r2 = radius * radius;
    // Only the part of the square that can reach a cell.
    const int x0 = std::max(px - radius, 0), x1 = std::min(px + radius, _width + 1);
    const int y0 = std::max(py - radius, 0), y1 = std::min(py + radius, _height + 1);
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
            if ((x - px) * (x - px) + (y - py) * (y - py) <= r2) ErasePixel(x, y, segment);
}

void GuaGuaLe::ErasePixel(int x, int y, std::int32_t segment) {
    if (x < 0 || y < 0 || x > _width || y > _height) return;
    GGBitMap& cell = _bitMap[Index(x, y)];
    if (cell.step == segment || cell.clear) return;
    if (x == _width || y == _height) {
        // No pixel here: the cell alone keeps count.
        std::uint8_t& hits = _edgeHits[Index(x, y)];
        if (hits < kEdgeErasesToClear) ++hits;
        if (hits >= kEdgeErasesToClear) cell.clear = true;
    } else {
        engine::Color c = _texRender->GetPixel(x, y);
        if (c.a != 0) {
            c.a -= 0.5f;
            _texRender->SetPixel(x, y, c);
        }
        if (c.a <= kClearAlpha) cell.clear = true;
    }
    cell.step = segment;
}

bool GuaGuaLe::CheckState() {
    const int a = static_cast<int>(_width * 0.4), b = static_cast<int>(_height * 0.4);
    const int threshold = static_cast<int>(a * b * 0.5);
    auto count = [this](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += _bitMap[Index(x, y)].clear;
        return n;
    };
    const bool opened = count(0, a, _height - b, _height) >= threshold || count(_width - a, _width, 0, b) >= threshold;
    if (opened) Reset(true);
    return opened;
}
