#include "util/GameObjectExtensions.h"

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/core/Transform.h"

void GameObjectExtensions::SetLayerRecursively(engine::GameObject& go, int layer) {
    go.layer = layer;
    for (engine::Transform* child : go.transform().children()) SetLayerRecursively(child->gameObject(), layer);
}

void GameObjectExtensions::SetSkinMeshLayerRecursively(engine::GameObject& go, int layer) {
    if (go.GetComponent<engine::SkinnedMeshRenderer>()) go.layer = layer;
    for (engine::Transform* child : go.transform().children()) SetSkinMeshLayerRecursively(child->gameObject(), layer);
}
