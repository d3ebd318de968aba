#pragma once
// An asynchronous load of one asset from a bundle (AssetBundle::LoadAssetAsync). The load runs in the
// poll phase of the next frame, so the request is never done in the frame that made it; a routine
// waits on it with `co_await *request` and resumes in the frame it completes or the one after.
//
// `asset` is the loaded object, or none when the bundle has no such asset of that type, the asset does
// not decode (an engine log error says why) or the bundle was unloaded or destroyed before the load ran.
// Dropping the last reference before it completes cancels the load. Main thread only.

#include <functional>
#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/FrameHook.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

class Engine;

class AssetBundleRequest : public AsyncOperation, public std::enable_shared_from_this<AssetBundleRequest> {
public:
    // Runs `load` in the poll phase of `engine`'s next frame and keeps what it returns.
    static std::shared_ptr<AssetBundleRequest> Start(Engine& engine, std::function<Object*()> load);

    bool isDone() const override { return _done; }
    // The loaded asset; nullptr before completion, on failure, and once the asset is destroyed.
    Object* asset() const { return _asset.TryGet(); }

private:
    AssetBundleRequest() = default;

    bool _done = false;
    Handle<Object> _asset;
    FrameHook _hook;
};

}  // namespace engine
