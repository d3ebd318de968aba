#include "engine/AssetBundleRequest.h"

#include "engine/Engine.h"

namespace engine {

std::shared_ptr<AssetBundleRequest> AssetBundleRequest::Start(Engine& engine, std::function<Object*()> load) {
    std::shared_ptr<AssetBundleRequest> request(new AssetBundleRequest());
    // The hook holds the request weakly: the request owns the hook, and a dropped request loads nothing.
    std::weak_ptr<AssetBundleRequest> weak = request;
    request->_hook = engine.AddFrameHook(FramePhase::Poll, [weak, load = std::move(load)] {
        auto self = weak.lock();
        if (!self || self->_done) return;
        self->_done = true;
        Object* loaded = nullptr;
        try {
            loaded = load();
        } catch (...) {
            self->_hook.Remove();
            throw;
        }
        self->_asset = Handle<Object>(loaded);
        self->_hook.Remove();
    });
    return request;
}

}  // namespace engine
