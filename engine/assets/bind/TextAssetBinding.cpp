// engine.TextAsset: a text file from a bundle.

#include "engine/assets/TextAsset.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/ByteString.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<TextAsset>("engine.TextAsset")
        .Base<Object>()
        .Property("text", &TextAsset::text)
        .Doc("The asset's content as text.")
        .Property("bytes", [](const TextAsset& t) { return lua::ByteString(t.bytes()); })
        .Doc("The asset's content as a byte string.");
}

const lua::BindingRegistrar registrar{"engine.TextAsset", Bind};

}  // namespace
