// The share bridge: IShareSDK with its three implementations (each constructible by scripts) and the
// factory ShareSDKHelper. A picture is a byte string; none counts as no bytes.

#include <memory>
#include <optional>
#include <string>

#include "platform/AndroidShareSDK.h"
#include "platform/IShareSDK.h"
#include "platform/PCShareSDK.h"
#include "platform/ShareSDKHelper.h"
#include "platform/iOSShareSDK.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/ByteString.h"

namespace {

void ShareImage(IShareSDK& sdk, const std::optional<lua::ByteString>& bytes) {
    sdk.ShareImageToWeixinMessage(bytes ? bytes->ToVector() : std::vector<std::uint8_t>{});
}

void Bind(lua::Binder& b) {
    b.Class<IShareSDK>("IShareSDK")
        .Method("OpenWeixin", &IShareSDK::OpenWeixin)
        .Method("ShareToWeixinTextMessage2Session", &IShareSDK::ShareToWeixinTextMessage2Session, {"content"})
        .Method("ShareToWeixinMessage", &IShareSDK::ShareToWeixinMessage, {"title", "summary", "url"})
        .Method("ShareImageToWeixinMessage", &ShareImage, {"bytes"})
        .Method("ShareToWeixinPengyou", &IShareSDK::ShareToWeixinPengyou, {"title", "summary", "url"});
    b.Class<AndroidShareSDK>("AndroidShareSDK").Base<IShareSDK>().Constructor<>();
    b.Class<iOSShareSDK>("iOSShareSDK").Base<IShareSDK>().Constructor<>();
    b.Class<PCShareSDK>("PCShareSDK").Base<IShareSDK>().Constructor<>();
    b.Class<ShareSDKHelper>("ShareSDKHelper").StaticMethod("CreateShareSDK", &ShareSDKHelper::CreateShareSDK);
}

const lua::BindingRegistrar registrar{"ShareSDK", Bind};

}  // namespace
