#pragma once
// A renderer of a mesh bent by a skeleton (a character model). The engine keeps no meshes; the type
// tells the skinned renderers apart from the others (GameObjectExtensions::SetSkinMeshLayerRecursively).
// Scene fields: those of Renderer.

#include <string>

#include "engine/render/Renderer.h"
#include "engine/core/TypeName.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    ENGINE_TYPE_NAME("SkinnedMeshRenderer")
};

}  // namespace engine
