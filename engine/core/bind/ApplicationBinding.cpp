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
        .Doc("The platform the host runs on, or simulates (engine.RuntimePlatform).")
        .StaticProperty("isEditor", &Application::isEditor)
        .Doc("Whether the platform is an authoring editor.")
        .StaticProperty("isMobilePlatform", &Application::isMobilePlatform)
        .Doc("Whether the platform is Android or iOS.")
        .StaticProperty("dataPath", &Application::dataPath)
        .Doc("The application's data folder, without a trailing \"/\"; on Android the package file.")
        .StaticProperty("persistentDataPath", &Application::persistentDataPath)
        .Doc("The per-application writable folder that survives updates, without a trailing \"/\".")
        .StaticProperty("streamingAssetsPath", &Application::streamingAssetsPath)
        .Doc("The folder of files packaged as they are, without a trailing \"/\"; on Android a "
             "jar:file://...!/assets URL.")
        .StaticProperty("temporaryCachePath", &Application::temporaryCachePath)
        .Doc("The writable cache folder, without a trailing \"/\".")
        .StaticProperty("version", &Application::version)
        .Doc("The application's version text.")
        .StaticProperty("identifier", &Application::identifier)
        .Doc("The application's package identifier.")
        .StaticProperty("internetReachability", &Application::internetReachability)
        .Doc("How the device reaches the network (engine.NetworkReachability).")
        .StaticProperty("targetFrameRate", &Application::targetFrameRate, &Application::SetTargetFrameRate)
        .Doc("Frames a second the engine aims at; -1 for the platform default.")
        .StaticMethod("Quit", [] { Engine::Current().Quit(); })
        .Doc("Ends the run after the current frame.");
}

const lua::BindingRegistrar registrar{"engine.Application", Bind};

}  // namespace
