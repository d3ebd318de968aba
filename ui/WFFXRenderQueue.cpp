#include "ui/WFFXRenderQueue.h"

#include "engine/core/CloneMap.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/image/Material.h"
#include "engine/render/Renderer.h"
#include "engine/core/ComponentRegistry.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<WFFXRenderQueue>(
    &WFFXRenderQueue::ReadFields, [](const WFFXRenderQueue& from, WFFXRenderQueue& to, const engine::CloneMap&) {
        to.renderQueue = from.renderQueue;
        to.runOnlyOnce = from.runOnlyOnce;
    });
}  // namespace

void WFFXRenderQueue::Start() {
    mRenderer = engine::Handle<engine::Renderer>(gameObject().GetComponent<engine::Renderer>());
    Update();
}

void WFFXRenderQueue::Update() {
    if (!enabled()) return;  // disabled by the run at start, before the frame's own Update
    if (engine::Renderer* renderer = mRenderer.TryGet())
        if (engine::Material* material = renderer->sharedMaterial()) material->SetRenderQueue(renderQueue);
    if (runOnlyOnce) SetEnabled(false);
}

void WFFXRenderQueue::ReadFields(WFFXRenderQueue& queue, engine::FieldReader& fields) {
    if (fields.Read("renderQueue", queue.renderQueue) && (queue.renderQueue < 0 || queue.renderQueue > 5000))
        fields.Fail("renderQueue", "a render queue is from 0 to 5000, not " + std::to_string(queue.renderQueue));
    fields.Read("runOnlyOnce", queue.runOnlyOnce);
}
