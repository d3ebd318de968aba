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
        .Doc("The text of a resource built into the application, or nil when there is none.",
             {{"path", "resource path without extension, as \"version\""}})
        .StaticMethod("LoadAudioClip", [](const std::string& name) { return Resources::LoadAudioClip(name); }, {"path"})
        .Doc("A clip of a WAV or Ogg sound built into the application, or nil when there is none; raises an error "
             "for a file that is not a whole sound.",
             {{"path", "resource path without extension, as \"Sound/bg\""}});
}

const lua::BindingRegistrar registrar{"engine.Resources", Bind};

}  // namespace
