#pragma once
// Lets the pointer reach scene objects with 2D colliders through the camera on the same object: the
// event system asks it, after the UI graphics, for the colliders under a screen point, and hands their
// objects the pointer events as it does for graphics (click, press, enter, drag...). The camera is
// orthographic: a screen pixel maps to the world through its pixel rectangle on the screen, its
// position and its orthographicSize. Objects on layers outside the camera's culling mask or the
// raycaster's eventMask are not hit. Active while it is enabled. Scene files name it
// "Physics2DRaycaster" with the field eventMask.

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;

class Physics2DRaycaster : public Behaviour {
public:
    ENGINE_TYPE_NAME("Physics2DRaycaster")

    int eventMask = -1;

    // The objects with colliders under `screenPoint` (pixels from the bottom-left corner of the
    // screen), topmost first; none when the object has no camera or the point is outside its view.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // The world point the camera shows at `screenPoint`, or none outside its view or without a camera.
    std::optional<Vector2> ScreenToWorldPoint(Vector2 screenPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _token = 0;
};

}  // namespace engine
