// engine.Material: render queue, main texture, colour and named properties of a graphic's drawing.

#include "engine/core/Engine.h"
#include "engine/image/Material.h"
#include "runtime/Binder.h"
#include "runtime/Resolve.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<Material>("engine.Material")
        .Base<Object>()
        .StaticMethod("New", [](const std::string& name) {
            return &Engine::Current().AddAsset(std::make_unique<Material>(name));
        }, {"name"})
        .Property("shader", &Material::shader, &Material::SetShader)
        .Property("renderQueue", &Material::renderQueue, &Material::SetRenderQueue)
        .Property("mainTexture", &Material::mainTexture, &Material::SetMainTexture)
        .Property("color", &Material::color, lua::Resolve<void(Color)>(&Material::SetColor))
        .Method("HasProperty", &Material::HasProperty, {"name"})
        .Method("GetFloat", &Material::GetFloat, {"name"})
        .Method("SetFloat", &Material::SetFloat, {"name", "value"})
        .Method("GetColor", &Material::GetColor, {"name"})
        .Method("SetColor", lua::Resolve<void(const std::string&, Color)>(&Material::SetColor), {"name", "value"})
        .Method("GetTexture", &Material::GetTexture, {"name"})
        .Method("SetTexture", &Material::SetTexture, {"name", "texture"});
}

const lua::BindingRegistrar registrar{"engine.Material", Bind};

}  // namespace
