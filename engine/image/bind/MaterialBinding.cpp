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
        .Doc("A new material of that name, owned by the engine.")
        .Property("shader", &Material::shader, &Material::SetShader)
        .Doc("What the renderer does with the properties: \"UI/Default\", or \"UI/AlphaMask\" (opacity times the "
             "alpha of \"_RendTex\"); raises an error for another.")
        .Property("renderQueue", &Material::renderQueue, &Material::SetRenderQueue)
        .Doc("Drawing order among a canvas's graphics after hierarchy order, lower first; raises an error outside "
             "0 to 5000.")
        .Property("mainTexture", &Material::mainTexture, &Material::SetMainTexture)
        .Doc("The main texture (\"_MainTex\"), or nil.")
        .Property("color", &Material::color, lua::Resolve<void(Color)>(&Material::SetColor))
        .Doc("The colour (\"_Color\") that multiplies the vertex colours.")
        .Method("HasProperty", &Material::HasProperty, {"name"})
        .Doc("Whether the material has a float, colour or texture property of that name.")
        .Method("GetFloat", &Material::GetFloat, {"name"})
        .Doc("The float property of that name; 0 when absent.")
        .Method("SetFloat", &Material::SetFloat, {"name", "value"})
        .Doc("Sets the float property of that name.")
        .Method("GetColor", &Material::GetColor, {"name"})
        .Doc("The colour property of that name; white when absent.")
        .Method("SetColor", lua::Resolve<void(const std::string&, Color)>(&Material::SetColor), {"name", "value"})
        .Doc("Sets the colour property of that name (\"_Color\" is the main colour).")
        .Method("GetTexture", &Material::GetTexture, {"name"})
        .Doc("The texture property of that name, or nil.")
        .Method("SetTexture", &Material::SetTexture, {"name", "texture"})
        .Doc("Sets the texture property of that name (\"_MainTex\" is the main texture).",
             {{"texture", "the texture, or nil"}});
}

const lua::BindingRegistrar registrar{"engine.Material", Bind};

}  // namespace
