// engine.AssetBundleRequest: an asset load that completes in a later frame.

#include "engine/assets/AssetBundleRequest.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<AssetBundleRequest>("engine.AssetBundleRequest")
        .Base<AsyncOperation>()
        .Property("asset", &AssetBundleRequest::asset)
        .Doc("The loaded asset once the request is done; nil before, or when the load failed.");
}

const lua::BindingRegistrar registrar{"engine.AssetBundleRequest", Bind};

}  // namespace
