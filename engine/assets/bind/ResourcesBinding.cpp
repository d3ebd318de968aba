// engine.Resources: the application's built-in text and sound resources.

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<Resources>("engine.Resources")
        .StaticMethod("LoadText", [](const std::string& name) { return Resources::LoadText(name); }, {"path"})
        .StaticMethod("LoadAudioClip", [](const std::string& name) { return Resources::LoadAudioClip(name); }, {"path"});
}

const lua::BindingRegistrar registrar{"engine.Resources", Bind};

}  // namespace
