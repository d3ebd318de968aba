#pragma once
// What makes an object visible outside the UI (a mesh, a particle system, a sprite): the sorting layer
// by name and the order within it, and the material it shares with others. The engine's software
// renderer draws only canvases, so a renderer holds these settings for the components that sort or
// tune effects; nothing draws it.
//
// Scene fields: "sortingLayerName" (text, "Default" unless set), "sortingOrder" (integer).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/image/Material.h"
#include "engine/core/TypeName.h"

namespace engine {

class FieldReader;

class Renderer : public Behaviour {
public:
    ENGINE_TYPE_NAME("Renderer")

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // The material shared with every renderer that holds it (an asset), or nullptr.
    Material* sharedMaterial() const { return _sharedMaterial.TryGet(); }
    void SetSharedMaterial(Material* material) { _sharedMaterial = Handle<Material>(material); }

    static void ReadFields(Renderer& renderer, FieldReader& fields);

private:
    Handle<Material> _sharedMaterial;
};

}  // namespace engine
