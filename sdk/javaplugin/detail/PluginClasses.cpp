// The plug-in's Java classes, registered with the engine's Java bridge when the program starts.

#include <filesystem>
#include <string>

#include "engine/java/AndroidJavaClassDefinition.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/java/AndroidJavaPlayer.h"
#include "engine/java/AndroidJavaRuntime.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "sdk/javaplugin/SimulatedPhone.h"
#include "sdk/javaplugin/detail/PhoneRun.h"

namespace javaplugin::detail {

namespace {

using engine::AndroidJavaClassDefinition;
using engine::AndroidJavaException;
using engine::AndroidJavaType;
using engine::AndroidJavaValue;
using Args = std::span<const AndroidJavaValue>;

const AndroidJavaType kActivity = AndroidJavaType::Object(engine::AndroidJavaPlayer::ActivityClassName);
const AndroidJavaType kString = AndroidJavaType::String();
const AndroidJavaType kVoid = AndroidJavaType::Void();

void RequireWeixin(const char* method) {
    if (!PhoneRun::weixinInitialised)
        throw AndroidJavaException("java.lang.IllegalStateException",
                                   std::string("WeixinUtil.") + method + ": WeixinUtil.init has not been called");
}

// A share request: answered with the share result when WeChat is there, dropped (as WeChat's SDK
// refuses to send it) when it is not.
AndroidJavaValue Share(const char* method, const std::string& what) {
    RequireWeixin(method);
    const PhoneSettings settings = SimulatedPhone::Settings();
    if (!settings.weixinInstalled) {
        engine::Debug::LogWarning(std::string("[phone] WeixinUtil.") + method + ": WeChat is not installed, " + what +
                                  " is not shared");
        return {};
    }
    PhoneRun::Answer(settings, settings.weixinReceiver, "OnShareSuccess", settings.weixinShareResult);
    return {};
}

AndroidJavaClassDefinition WeixinUtil() {
    AndroidJavaClassDefinition c("com.tallowgrove.app.WeixinUtil");
    c.StaticMethod("init", {kActivity}, kVoid, [](auto*, Args a) {
        PhoneRun::LiveActivity(a[0], "WeixinUtil.init");
        PhoneRun::weixinInitialised = true;
        return AndroidJavaValue();
    });
    c.StaticMethod("installedWeixin", {}, AndroidJavaType::Boolean(),
                   [](auto*, Args) { return AndroidJavaValue(SimulatedPhone::Settings().weixinInstalled); });
    c.StaticMethod("sendAuthRequest", {kActivity}, kVoid, [](auto*, Args a) {
        PhoneRun::LiveActivity(a[0], "WeixinUtil.sendAuthRequest");
        RequireWeixin("sendAuthRequest");
        const PhoneSettings s = SimulatedPhone::Settings();
        if (!s.weixinInstalled) PhoneRun::Answer(s, s.weixinReceiver, "OnAuthFail", "未安装微信");
        else if (s.weixinAuth == PhoneSettings::Auth::Success)
            PhoneRun::Answer(s, s.weixinReceiver, "OnAuthSuccess", s.weixinCode ? *s.weixinCode : PhoneRun::FreshToken("wx-"));
        else if (s.weixinAuth == PhoneSettings::Auth::Fail)
            PhoneRun::Answer(s, s.weixinReceiver, "OnAuthFail", s.weixinFailReason);
        else PhoneRun::Answer(s, s.weixinReceiver, "OnAuthFail", "用户取消授权");
        return AndroidJavaValue();
    });
    c.StaticMethod("openWeixin", {}, kVoid, [](auto*, Args) {
        const bool installed = SimulatedPhone::Settings().weixinInstalled;
        engine::Debug::Log(installed ? "[phone] WeChat comes to the front" : "[phone] WeChat is not installed");
        return AndroidJavaValue();
    });
    c.StaticMethod("sendText2SessionReq", {kActivity, kString}, kVoid, [](auto*, Args a) {
        PhoneRun::LiveActivity(a[0], "WeixinUtil.sendText2SessionReq");
        return Share("sendText2SessionReq", "the text \"" + PhoneRun::NonNullText(a[1], "sendText2SessionReq", "text") + "\"");
    });
    auto card = [](const char* method) {
        return [method](engine::AndroidJavaInstance*, Args a) {
            PhoneRun::LiveActivity(a[0], method);
            const std::string& url = PhoneRun::NonNullText(a[3], method, "url");
            PhoneRun::NonNullText(a[1], method, "title");
            PhoneRun::NonNullText(a[2], method, "summary");
            return Share(method, "the link " + url);
        };
    };
    c.StaticMethod("sendSessionReq", {kActivity, kString, kString, kString}, kVoid, card("sendSessionReq"));
    c.StaticMethod("sendTimelineReq", {kActivity, kString, kString, kString}, kVoid, card("sendTimelineReq"));
    c.StaticMethod("sendBitmapReq", {kActivity, AndroidJavaType::ByteArray()}, kVoid, [](auto*, Args a) {
        PhoneRun::LiveActivity(a[0], "WeixinUtil.sendBitmapReq");
        if (a[1].IsNull() || a[1].AsBytes().empty())
            throw AndroidJavaException("java.lang.IllegalArgumentException", "WeixinUtil.sendBitmapReq: no picture bytes");
        return Share("sendBitmapReq", "a picture of " + std::to_string(a[1].AsBytes().size()) + " bytes");
    });
    return c;
}

AndroidJavaClassDefinition BatteryUtil() {
    AndroidJavaClassDefinition c("com.tallowgrove.app.BatteryUtil");
    c.StaticMethod("init", {kActivity}, kVoid, [](auto*, Args a) {
        PhoneRun::LiveActivity(a[0], "BatteryUtil.init");
        PhoneRun::batteryInitialised = true;
        return AndroidJavaValue();
    });
    c.StaticMethod("getBatteryLevel", {}, AndroidJavaType::Int(), [](auto*, Args) {
        if (!PhoneRun::batteryInitialised)
            throw AndroidJavaException("java.lang.IllegalStateException",
                                       "BatteryUtil.getBatteryLevel: BatteryUtil.init has not been called");
        return AndroidJavaValue(SimulatedPhone::Settings().batteryLevel);
    });
    return c;
}

AndroidJavaValue OrNull(const std::optional<std::string>& v) { return v ? AndroidJavaValue(*v) : AndroidJavaValue(); }

AndroidJavaClassDefinition DeviceUtil() {
    AndroidJavaClassDefinition c("com.tallowgrove.app.DeviceUtil");
    c.StaticMethod("getIMEI", {kActivity}, kString, [](auto*, Args a) {
        PhoneRun::LiveActivity(a[0], "DeviceUtil.getIMEI");
        return OrNull(SimulatedPhone::Settings().imei);
    });
    c.StaticMethod("getMac", {}, kString, [](auto*, Args) { return OrNull(SimulatedPhone::Settings().mac); });
    c.StaticMethod("copy2Clipboard", {kActivity, kString}, kVoid, [](auto*, Args a) {
        PhoneRun::LiveActivity(a[0], "DeviceUtil.copy2Clipboard");
        std::optional<std::string> content;
        if (!a[1].IsNull()) content = a[1].AsString();
        try {
            SimulatedPhone::Edit([&](PhoneSettings& s) { s.clipboard = content; });
        } catch (const std::runtime_error& e) {
            throw AndroidJavaException("java.lang.IllegalStateException", std::string("DeviceUtil.copy2Clipboard: ") + e.what());
        }
        return AndroidJavaValue();
    });
    c.StaticMethod("getClipboardContent", {kActivity}, kString, [](auto*, Args a) {
        PhoneRun::LiveActivity(a[0], "DeviceUtil.getClipboardContent");
        return OrNull(SimulatedPhone::Settings().clipboard);
    });
    return c;
}

// saveToGallery's result codes.
constexpr int kSaved = 0;
constexpr int kNoSuchPicture = -1;
constexpr int kCannotWrite = -2;

AndroidJavaClassDefinition MainActivityClass() {
    AndroidJavaClassDefinition c(MainActivity::JavaClassName, engine::AndroidJavaPlayer::ActivityClassName);
    c.Method("openGallery", {}, kVoid, [](engine::AndroidJavaInstance* self, Args) {
        PhoneRun::LiveActivity(self, "MainActivity.openGallery");
        const PhoneSettings s = SimulatedPhone::Settings();
        // No picture set: the user closes the picker and the app hears nothing.
        if (s.galleryPick) PhoneRun::Answer(s, s.galleryReceiver, "OnGetImage", *s.galleryPick);
        return AndroidJavaValue();
    });
    c.Method("saveToGallery", {kString}, AndroidJavaType::Int(), [](engine::AndroidJavaInstance* self, Args a) {
        PhoneRun::LiveActivity(self, "MainActivity.saveToGallery");
        namespace fs = std::filesystem;
        const fs::path source = PhoneRun::NonNullText(a[0], "MainActivity.saveToGallery", "imagePath");
        std::error_code ec;
        if (!fs::is_regular_file(source, ec)) return AndroidJavaValue(kNoSuchPicture);
        const fs::path gallery = fs::path(engine::Application::rootFolder()) / "storage/emulated/0/DCIM/Thistlecombe";
        fs::create_directories(gallery, ec);
        if (ec) return AndroidJavaValue(kCannotWrite);
        fs::copy_file(source, gallery / source.filename(), fs::copy_options::overwrite_existing, ec);
        return AndroidJavaValue(ec ? kCannotWrite : kSaved);
    });
    return c;
}

const bool registered = [] {
    engine::AndroidJavaRuntime::Register(WeixinUtil());
    engine::AndroidJavaRuntime::Register(BatteryUtil());
    engine::AndroidJavaRuntime::Register(DeviceUtil());
    engine::AndroidJavaRuntime::Register(MainActivityClass());
    engine::AndroidJavaRuntime::AddStartHook(&PhoneRun::Start);
    return true;
}();

}  // namespace

}  // namespace javaplugin::detail
