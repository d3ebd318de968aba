#pragma once
// A UI image: shows its sprite, or the override sprite when one is set, tinted by its colour; without a
// sprite it is a rectangle of its colour. Sprites are assets held by handle; a destroyed sprite reads as
// none.
//
// How the sprite fills the rectangle (`type`):
// - Simple: stretched over it; with preserveAspect, the largest rectangle of the sprite's aspect that
//   fits, placed by the pivot.
// - Sliced: the sprite's borders keep their size (shrunk in proportion when the rectangle is smaller
//   than both borders together) and the middle stretches; fillCenter draws the middle.
// - Tiled: the sprite repeated at its own size (a canvas unit a sprite pixel) from the rectangle's
//   lower-left corner, the last row and column cut; with borders, the corners are kept as in Sliced,
//   the edges repeat along their length and the middle (when fillCenter) both ways.
// - Filled: a part of the simple image, fillAmount (0 to 1) of it: Horizontal from the left (origin 0)
//   or right (1); Vertical from the bottom (0) or top (1); Radial90 about a corner (0 bottom left,
//   1 top left, 2 top right, 3 bottom right); Radial180 about the middle of an edge (0 bottom, 1 left,
//   2 top, 3 right); Radial360 about the centre starting at the bottom (0), right (1), top (2) or left
//   (3). Radial fills turn clockwise when fillClockwise, counter-clockwise otherwise; their angles are
//   measured in the rectangle scaled to a square, so a quarter always reaches a corner.
//
// As a layout element (ILayoutElement, priority 0) an image wants its sprite's pixel size (Simple and
// Filled), or at least its borders (Sliced and Tiled: the borders are its minimum and preferred size); without a
// sprite it wants nothing (0). It sets no flexible size.
//
// Scene files name it "Image", with the fields color, raycastTarget, type ("Simple", "Sliced",
// "Filled", "Tiled"), fillMethod ("Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"), fillAmount,
// fillOrigin, fillClockwise, fillCenter and preserveAspect (sprites come from bundles at run time).

#include <string>

#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Handle.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/image/Sprite.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled, Tiled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    ENGINE_TYPE_NAME("Image")

    Sprite* sprite() const { return _sprite.TryGet(); }
    void SetSprite(Sprite* sprite);
    Sprite* overrideSprite() const { return _override.TryGet(); }
    void SetOverrideSprite(Sprite* sprite);
    // What is shown: the override sprite if set and alive, else the sprite.
    Sprite* activeSprite() const { return overrideSprite() ? overrideSprite() : sprite(); }
    Texture2D* mainTexture() const override;

    Type type() const { return _type; }
    void SetType(Type type);
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    float fillAmount() const { return _fillAmount; }
    // Clamped to 0..1; NaN reads as 0.
    void SetFillAmount(float amount);
    int fillOrigin() const { return _fillOrigin; }
    // Throws std::invalid_argument for an origin the fill method does not have.
    void SetFillOrigin(int origin);
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise);
    bool fillCenter() const { return _fillCenter; }
    void SetFillCenter(bool fill);
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve);

    // Sizes the rectangle to the sprite's pixel size (anchors brought together at anchorMin). Without a
    // sprite it does nothing.
    void SetNativeSize();

    float minWidth() const override { return MinSize(0); }
    float preferredWidth() const override { return PreferredSize(0); }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return MinSize(1); }
    float preferredHeight() const override { return PreferredSize(1); }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }
    std::uint64_t LayoutInputKey() const override;

    static void ReadFields(Image& image, FieldReader& fields);
    static void CopyFields(const Image& from, Image& to, const CloneMap& map);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnPopulateMesh(VertexHelper& vh) override;
    const void* MeshSource() const override { return activeSprite(); }

private:
    void PopulateSliced(VertexHelper& vh, const Sprite& sprite) const;
    void PopulateTiled(VertexHelper& vh, const Sprite& sprite) const;
    void PopulateFilled(VertexHelper& vh, const Rect& rect, const Rect& uv) const;
    Rect DrawingRect() const;
    float MinSize(int axis) const;
    float PreferredSize(int axis) const;

    Handle<Sprite> _sprite;
    Handle<Sprite> _override;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _fillCenter = true;
    bool _preserveAspect = false;
};

template <>
struct EnumNames<Image::Type> {
    static constexpr EnumName<Image::Type> values[] = {
        {"Simple", Image::Type::Simple},
        {"Sliced", Image::Type::Sliced},
        {"Filled", Image::Type::Filled},
        {"Tiled", Image::Type::Tiled},
    };
};

template <>
struct EnumNames<Image::FillMethod> {
    static constexpr EnumName<Image::FillMethod> values[] = {
        {"Horizontal", Image::FillMethod::Horizontal},
        {"Vertical", Image::FillMethod::Vertical},
        {"Radial90", Image::FillMethod::Radial90},
        {"Radial180", Image::FillMethod::Radial180},
        {"Radial360", Image::FillMethod::Radial360},
    };
};

}  // namespace engine
