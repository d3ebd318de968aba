#pragma once
// Forces the render queue of an effect's material: each frame, while enabled, the shared material of
// the object's renderer (found at start) gets `renderQueue`, which changes it for every object sharing
// the material. With runOnlyOnce the component disables itself after the first time (at start).
//
// Scene fields: "renderQueue" (0 to 5000, 3000 unless set), "runOnlyOnce".

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeName.h"

namespace engine {
class FieldReader;
class Renderer;
}  // namespace engine

class WFFXRenderQueue : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("WFFXRenderQueue")

    int renderQueue = 3000;
    bool runOnlyOnce = false;

    // Throws FieldError for a queue outside 0 to 5000.
    static void ReadFields(WFFXRenderQueue& queue, engine::FieldReader& fields);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::Renderer> mRenderer;
};
