#include "engine/assets/AssetBundleRequest.h"

#include "engine/core/Engine.h"

namespace engine {

std::shared_ptr<AssetBundleRequest> AssetBundleRequest::Start(Engine& engine, std::function<Object*()> load) {
    std::shared_ptr<AssetBundleRequest> request(new AssetBundleRequest());
    // The hook holds the request weakly: the request owns the hook, and a dropped request loads nothing.
    std::weak_ptr<AssetBundleRequest> weak = request;
    request->_hook = engine.AddFrameHook(FramePhase::Poll, [weak, load = std::move(load)] {
        auto self = weak.lock();
        if (!self || self->_done) return;
        // Done whatever the load gives, an exception (which goes to the engine log) included. The
        // hook's function stays intact until its run ends, though the hook is removed here.
        self->_done = true;
        self->_hook.Remove();
        self->_asset = Handle<Object>(load());
    });
    return request;
}

}  // namespace engine
