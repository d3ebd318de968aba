// engine.Application with engine.RuntimePlatform and engine.NetworkReachability.

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Enum<RuntimePlatform>("engine.RuntimePlatform",
                            {{"LinuxPlayer", RuntimePlatform::LinuxPlayer}, {"LinuxEditor", RuntimePlatform::LinuxEditor},
                             {"Android", RuntimePlatform::Android}, {"IPhonePlayer", RuntimePlatform::IPhonePlayer},
                             {"WindowsPlayer", RuntimePlatform::WindowsPlayer},
                             {"WindowsEditor", RuntimePlatform::WindowsEditor}, {"OSXPlayer", RuntimePlatform::OSXPlayer},
                             {"OSXEditor", RuntimePlatform::OSXEditor}});
    b.Enum<NetworkReachability>(
        "engine.NetworkReachability",
        {{"NotReachable", NetworkReachability::NotReachable},
         {"ReachableViaCarrierDataNetwork", NetworkReachability::ReachableViaCarrierDataNetwork},
         {"ReachableViaLocalAreaNetwork", NetworkReachability::ReachableViaLocalAreaNetwork}});
    b.Class<Application>("engine.Application")
        .StaticProperty("platform", &Application::platform)
        .StaticProperty("isEditor", &Application::isEditor)
        .StaticProperty("isMobilePlatform", &Application::isMobilePlatform)
        .StaticProperty("dataPath", &Application::dataPath)
        .StaticProperty("persistentDataPath", &Application::persistentDataPath)
        .StaticProperty("streamingAssetsPath", &Application::streamingAssetsPath)
        .StaticProperty("temporaryCachePath", &Application::temporaryCachePath)
        .StaticProperty("version", &Application::version)
        .StaticProperty("identifier", &Application::identifier)
        .StaticProperty("internetReachability", &Application::internetReachability)
        .StaticProperty("targetFrameRate", &Application::targetFrameRate, &Application::SetTargetFrameRate)
        .StaticMethod("Quit", [] { Engine::Current().Quit(); });
}

const lua::BindingRegistrar registrar{"engine.Application", Bind};

}  // namespace
