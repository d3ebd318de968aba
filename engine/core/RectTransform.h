#pragma once
// The transform of a UI object: a rectangle placed by anchors (fractions of the parent's rectangle),
// a pivot, an anchored position and a size delta.
//
// The rectangle in the object's own space is `rect()`: its size is the anchors' span of the parent's
// size plus sizeDelta, and its origin is the pivot. The pivot sits at anchoredPosition from the anchor
// reference point (the anchors' corners blended by the pivot). For a RectTransform, localPosition's x
// and y are that pivot point in the parent's space: they are written by the rectangle (whenever it is
// resolved), not read; localPosition.z is the z of anchoredPosition3D. localScale scales the rectangle
// about its pivot, then localEulerAngles turns it about the pivot (degrees; about z first,
// counter-clockwise, then about x, then about y), on the way to the parent's space and on to the canvas
// (localToWorld3D()). The canvas is seen along z without perspective: localToWorld() is where the
// object's plane lands in the canvas's x and y, so that a card turned about y is drawn narrower, and
// turned by 90 degrees is seen edge on (nothing is drawn or hit). World space starts at the
// nearest ancestor that has no RectTransform (the root canvas, usually): a plain Transform above it adds
// no offset, scale or rotation. A root canvas is placed so that world space is its picture's pixels
// from the bottom-left corner (Canvas), and drawing and hit tests both use this placement.
//
// Changes go through the setters, which tell the engine's RectChangeListener (the UI layout) what changed (a layout
// group above or on the object re-lays out what the change reaches, in the frame before drawing).
// Whoever draws or hit-tests a rectangle keeps the rectVersion() it used and compares: the version
// changes whenever the object's resolved rectangle may have changed, through its own values, its
// scale, its rotation, its z or any ancestor's. Main thread only.

#include <array>
#include <cstdint>

#include "engine/core/Affine2D.h"
#include "engine/core/Affine3D.h"
#include "engine/core/RectChangeListener.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/TypeName.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };

    ENGINE_TYPE_NAME("RectTransform")

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    Vector3 anchoredPosition3D() const { return {_anchoredPosition.x, _anchoredPosition.y, localPosition.z}; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetAnchoredPosition3D(Vector3 value);
    void SetSizeDelta(Vector2 value);

    // The rectangle in the object's own space (pivot at the origin).
    Rect rect() const;
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // Makes the rectangle `size` long along `axis`, keeping the anchors (and the pivot's place).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of the parent, `inset` from it and `size` long across it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The corners of rect() in the object's own space, and in world space (canvas space: screen
    // pixels from the bottom-left corner for a screen-space canvas), clockwise from the bottom left.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // The map from the object's own space to world space: the pivots, scales and rotations of the
    // object and its ancestors, in 3D and for the object's plane seen along z. The renderer draws the
    // object's mesh through them.
    Affine2D localToWorld() const { return Resolve().toWorld; }
    const Affine3D& localToWorld3D() const { return Resolve().toWorld3D; }
    // The rectangle in the parent's space (the pivot at localPosition, scaled by localScale and turned by
    // the z rotation): the smallest upright rectangle holding it.
    Rect rectInParent() const;
    // The rectangle in canvas pixel space: x and y from the bottom-left corner of the screen for an
    // object under a screen-space overlay canvas (y up), with the scales and rotations of the object and
    // its ancestors applied; for a turned rectangle, the smallest upright one holding it.
    Rect PixelRect() const;
    // True when `screenPoint` (pixels from the bottom-left corner) is inside the rectangle as placed in
    // world space (turned with it), lower edges included and upper ones not, as Rect::Contains.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // Changes whenever the resolved rectangle may have changed (see above); never 0.
    std::uint64_t rectVersion() const { return Resolve().version; }

    // Setters for the layout components that drive this rectangle: the layout group of the parent
    // places it, a ContentSizeFitter of its own sizes it. The rebuilder is told who changed it.
    void SetDriven(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta);
    void SetDrivenSize(Vector2 sizeDelta);

private:
    struct Resolved {
        const Transform* parent = nullptr;
        std::uint64_t parentVersion = 0;
        std::uint64_t ownVersion = 0;
        Vector3 scale;
        Vector3 rotation;           // localEulerAngles
        float z = 0;                // localPosition.z
        std::uint64_t version = 0;  // 0: never resolved
        Rect local;                 // rect()
        Vector2 pivotInParent;      // localPosition.xy
        Affine2D toParent;          // own space to the parent's space (the plane z = 0, seen along z)
        Affine3D toParent3D;
        Affine2D toWorld;           // own space to world space (likewise)
        Affine3D toWorld3D;
    };
    const Resolved& Resolve() const;
    void Assign(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta,
                RectDriver driver);
    // Records a change of the values; `size` when the rectangle's size may have changed.
    void Changed(bool size, RectDriver driver = RectDriver::None);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100, 100};
    std::uint64_t _ownVersion = 1;
    mutable Resolved _resolved;
};

}  // namespace engine
