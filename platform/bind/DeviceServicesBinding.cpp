// The device services: BatteryUtility, DeviceUtility, GallerySDK and the picker's GalleryCallback.

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "platform/BatteryUtility.h"
#include "platform/DeviceUtility.h"
#include "platform/GalleryCallback.h"
#include "platform/GallerySDK.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/Function.h"

namespace {

// A script function installed as OnPickImage; kept so that reading the event gives it back.
struct ScriptPickImage {
    lua::Function fn;
    void operator()(const std::string& path) const { fn.Call(path); }
};

lua::Function GetOnPickImage(const GalleryCallback& callback) {
    const auto* handler = callback.OnPickImage().target<ScriptPickImage>();
    return handler ? handler->fn : lua::Function();
}

void SetOnPickImage(GalleryCallback& callback, lua::Function fn) {
    if (fn.IsAlive()) callback.SetOnPickImage(ScriptPickImage{std::move(fn)});
    else callback.SetOnPickImage(nullptr);
}

void Bind(lua::Binder& b) {
    b.Class<BatteryUtility>("BatteryUtility")
        .StaticMethod("Init", &BatteryUtility::Init)
        .Doc("Starts the battery plug-in watching the battery; does nothing where it fails or there is no Java side.")
        .StaticMethod("CallAndroidBatteryInit", &BatteryUtility::CallAndroidBatteryInit)
        .Doc("The same initialisation as Init, as the host calls it at start-up; errors are swallowed.")
        .StaticMethod("GetBatteryLevel", &BatteryUtility::GetBatteryLevel)
        .Doc("The battery charge in percent; 100 when the plug-in cannot be asked.");
    b.Class<DeviceUtility>("DeviceUtility")
        .StaticMethod("GetDeviceId", &DeviceUtility::GetDeviceId)
        .Doc("A text identifying the device: on Android the IMEI, else the MAC address, else the engine's device "
             "identifier; elsewhere the engine's identifier.")
        .StaticMethod("CopyContent2Clipboard", &DeviceUtility::CopyContent2Clipboard, {"content"})
        .Doc("Puts the text on the clipboard (nil clears it); errors of the Java side reach the script.")
        .StaticMethod("GetClipboardContent", &DeviceUtility::GetClipboardContent)
        .Doc("The clipboard's text, or nil; errors of the Java side reach the script.")
        .StaticMethod("GetIPv6Address", &DeviceUtility::GetIPv6Address, {"ipv4"})
        .Doc("Returns `ipv4` unchanged.");
    b.Class<GallerySDK>("GallerySDK")
        .StaticMethod("OpenGallery", &GallerySDK::OpenGallery)
        .Doc("Opens the system picture picker; the chosen picture's path arrives later as GalleryCallback's "
             "OnPickImage.")
        .StaticMethod("SaveToGallery", &GallerySDK::SaveToGallery, {"imagePath"})
        .Doc("Saves a picture file to the photo gallery and returns the activity's result code unchanged.",
             {{"imagePath", "path of the picture file"}});
    b.Class<GalleryCallback>("GalleryCallback")
        .Base<engine::Behaviour>()
        .Method("OnGetImage", &GalleryCallback::OnGetImage, {"imagePath"})
        .Doc("The picker's answer: raises OnPickImage with the path when a handler is set, else drops it.",
             {{"imagePath", "path of the chosen picture"}})
        .Property("OnPickImage", &GetOnPickImage, &SetOnPickImage)
        .Doc("function(imagePath) called when the picker has chosen a picture, or nil.");
}

const lua::BindingRegistrar registrar{"DeviceServices", Bind};

}  // namespace
