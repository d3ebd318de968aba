#pragma once
// A scratch card's cover: a raw image whose opacity is a mask (the texture bound to its material as
// "_RendTex", drawn by the "UI/AlphaMask" shader), which a round brush rubs away along the pointer's
// path. Once enough of either of two corner regions is gone, the whole cover is removed and the opened
// listeners hear true. GuaGuaLeUI, the panel around it, feeds it the pointer's presses and releases.
//
// The mask has the size of the cover's texture at Start; each mask pixel has a cell in the bit map,
// which has one more row and column than the mask (cells at x = width or y = height have no pixel:
// an erase there counts in the bit map only). A pixel starts at alpha 1; each stroke segment that
// covers it takes 0.5 off, at most once a segment, and a cell whose alpha is 0.3 or less is clear (two
// segments clear a pixel). A cell's step holds the serial of the segment that last weakened it: the
// serial runs on over the card's whole life (1, 2, 3, ...; a fresh cell holds 0, which no segment
// has), so the first segment of a stroke erases as any other, and a later stroke's segments never
// share a number with an earlier one's. currStep only counts the segments of the stroke under way. The pointer's screen position maps into the cover's rectangle through the
// main camera (the cover's pivot is meant to be its centre, one unit a mask pixel); a local point of
// exactly (0, 0) stands for "no previous point", so a stroke that begins there draws nothing.
//
// A cover without a texture at Start leaves the card inert, with an error line. A cover without a
// material gets one of its own with the "UI/AlphaMask" shader. Each frame of a stroke uploads only the
// part of the mask it changed. Scene files name it "GuaGuaLe", with the field _image (a reference to
// the cover's RawImage). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector2.h"
#include "engine/image/Material.h"
#include "engine/image/Texture2D.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "ui/GGBitMap.h"

namespace engine {
class CloneMap;
class FieldReader;
}

class GuaGuaLe : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("GuaGuaLe")

    using OpenedCallback = std::function<void(bool opened)>;

    // Brush diameter in mask pixels.
    std::int32_t brushScale = 30;

    // The listeners, as one callable (nullptr when there are none). Setting replaces them all.
    const OpenedCallback& OnOpened() const { return _onOpened; }
    void SetOnOpened(OpenedCallback callback) { _onOpened = std::move(callback); }
    // Adds a listener after those already set.
    void AddOnOpened(OpenedCallback callback);
    // Calls the listeners, if any, with `opened`.
    void NotifyOpened(bool opened);

    engine::RawImage* image() const { return _image.TryGet(); }
    void SetImage(engine::RawImage* image) { _image = engine::Handle<engine::RawImage>(image); }
    // Sets the cover image's texture (the mask keeps its size).
    void SetTexture(engine::Texture2D* tex);
    void OnPointerDown(const engine::PointerEventData& data);
    void OnPointerUp(const engine::PointerEventData& data);
    void OnClick() { Reset(false); }
    // false: the whole cover back and a new card; true: the whole cover gone.
    void Reset(bool clear);

    bool isOpened() const { return _isOpened; }
    bool isMove() const { return isMoving; }
    // False when the card had no cover texture at Start.
    bool isReady() const { return _texRender != nullptr; }
    engine::Texture2D* mask() const { return _texRender.get(); }
    int texRenderWidth() const { return _width; }
    int texRenderHeight() const { return _height; }
    // The cell of mask column x, row y (from the bottom); x up to width and y up to height.
    const GGBitMap& Cell(int x, int y) const { return _bitMap[Index(x, y)]; }

    // One pointer position of a stroke: erases from the previous point to this one (screen pixels).
    void OnMouseMove(engine::Vector2 screenPosition);

    static void ReadFields(GuaGuaLe& card, engine::FieldReader& fields);
    // A clone gets the cover and the brush; its mask is made at its own start.
    static void CopyFields(const GuaGuaLe& from, GuaGuaLe& to, const engine::CloneMap& map);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(_width + 1) + static_cast<std::size_t>(x);
    }
    // The local point under a screen position, (0, 0) when it cannot be mapped.
    engine::Vector2 LocalPoint(engine::Vector2 screenPosition) const;
    void Line(int x1, int y1, int x2, int y2, std::int32_t segment);
    void DrawBrushPoint(int px, int py, int radius, std::int32_t segment);
    void ErasePixel(int x, int y, std::int32_t segment);
    // Whether enough of a corner region is clear; removes the whole cover when it is.
    bool CheckState();
    void FreshBitMap();
    // The serial of a new segment; past the last one the cells are renumbered to 0 and it starts again.
    std::int32_t NextSegment();
    // Hands the changed part of the mask to the renderer and binds it to the cover's material.
    void UploadMask();
    engine::Material* CoverMaterial();

    engine::Handle<engine::RawImage> _image;
    engine::Handle<engine::RectTransform> _rectTransform;
    std::unique_ptr<engine::Texture2D> _texRender;
    std::unique_ptr<engine::Material> _ownMaterial;
    std::vector<GGBitMap> _bitMap;
    // How often each cell without a pixel (x = width or y = height) was erased.
    std::vector<std::uint8_t> _edgeHits;
    int _width = 0, _height = 0, _halfWidth = 0, _halfHeight = 0;
    bool _isOpened = false;
    bool isMoving = false;
    std::int32_t currStep = 0;
    // The serial of the last segment drawn on this card (0: none yet).
    std::int32_t _lastSegment = 0;
    engine::Vector2 start, end;
    OpenedCallback _onOpened;
};
