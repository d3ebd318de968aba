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
        .StaticMethod("CallAndroidBatteryInit", &BatteryUtility::CallAndroidBatteryInit)
        .StaticMethod("GetBatteryLevel", &BatteryUtility::GetBatteryLevel);
    b.Class<DeviceUtility>("DeviceUtility")
        .StaticMethod("GetDeviceId", &DeviceUtility::GetDeviceId)
        .StaticMethod("CopyContent2Clipboard", &DeviceUtility::CopyContent2Clipboard, {"content"})
        .StaticMethod("GetClipboardContent", &DeviceUtility::GetClipboardContent)
        .StaticMethod("GetIPv6Address", &DeviceUtility::GetIPv6Address, {"ipv4"});
    b.Class<GallerySDK>("GallerySDK")
        .StaticMethod("OpenGallery", &GallerySDK::OpenGallery)
        .StaticMethod("SaveToGallery", &GallerySDK::SaveToGallery, {"imagePath"});
    b.Class<GalleryCallback>("GalleryCallback")
        .Base<engine::Behaviour>()
        .Method("OnGetImage", &GalleryCallback::OnGetImage, {"imagePath"})
        .Property("OnPickImage", &GetOnPickImage, &SetOnPickImage);
}

const lua::BindingRegistrar registrar{"DeviceServices", Bind};

}  // namespace
