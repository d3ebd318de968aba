#pragma once
// Ready-made tweens of the fields of transforms, UI rectangles and UI graphics, from their current
// value to `end` in `duration` seconds with the default ease. Each tween has the component as its
// target, so it ends when the component (or its object) is destroyed, and TweenManager::Kill(component)
// stops it. They run in the component's engine. Main thread only.

#include <memory>

#include "engine/core/Color.h"
#include "engine/tween/Tween.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Graphic;
class RectTransform;
class Transform;

class TweenShortcuts {
public:
    // The position in the world.
    static std::shared_ptr<Tween> Move(Transform& transform, Vector3 end, double duration);
    static std::shared_ptr<Tween> LocalMove(Transform& transform, Vector3 end, double duration);
    // The local scale; the uniform form tweens all three axes to `end`.
    static std::shared_ptr<Tween> Scale(Transform& transform, Vector3 end, double duration);
    static std::shared_ptr<Tween> Scale(Transform& transform, float end, double duration);
    // The Euler angles in degrees (the engine keeps a rotation as the local Euler angles).
    static std::shared_ptr<Tween> Rotate(Transform& transform, Vector3 end, double duration);
    static std::shared_ptr<Tween> AnchorPos(RectTransform& rect, Vector2 end, double duration);
    static std::shared_ptr<Tween> SizeDelta(RectTransform& rect, Vector2 end, double duration);
    // The tint, all four channels.
    static std::shared_ptr<Tween> Color(Graphic& graphic, engine::Color end, double duration);
    // The tint's alpha alone.
    static std::shared_ptr<Tween> Fade(Graphic& graphic, float end, double duration);
};

}  // namespace engine
