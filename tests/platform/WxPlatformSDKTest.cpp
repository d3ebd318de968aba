#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/java/AndroidJavaClass.h"
#include "engine/java/AndroidJavaException.h"
#include "engine/java/AndroidJavaPlayer.h"
#include "engine/java/AndroidJavaRuntime.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/testing/World.h"
#include "platform/IPlatformSDK.h"
#include "platform/WxPlatformSDK.h"
#include "platform/WxPlatformSDKCallback.h"
#include "sdk/javaplugin/SimulatedPhone.h"
#include "tests/sdk/javaplugin/PhoneFixture.h"

using javaplugin::PhoneSettings;
using javaplugin::SimulatedPhone;
using Strings = std::vector<std::string>;

namespace {

// The session manager's side of the wiring: a callback on the object the plug-in answers, with one
// subscriber per event that notes what it was given.
class WxLoginTest : public PhoneFixture {
protected:
    WxLoginTest() {
        callback = &world.engine().Find("GameHost")->AddComponent<WxPlatformSDKCallback>();
        callback->AddOnSuccess([this](const std::string& s) { events.push_back("success:" + s); });
        callback->AddOnFail([this](const std::string& s) { events.push_back("fail:" + s); });
        callback->AddOnShare([this](const std::string& s) { events.push_back("share:" + s); });
        sdk->Init();
    }
    const Strings& Events() {
        world.RunFrames(10);
        return events;
    }

    std::unique_ptr<IPlatformSDK> sdk = std::make_unique<WxPlatformSDK>();
    WxPlatformSDKCallback* callback = nullptr;
    Strings events;
};

}  // namespace

TEST_F(WxLoginTest, LoginOutcomeReachesTheSubscribersAsTheirEvent) {
    struct Case {
        const char* phone;
        const char* event;
    };
    const Case cases[] = {
        {R"({"weixinCode": "0a1B2c"})", "success:0a1B2c"},
        {R"({"weixinAuth": "fail", "weixinFailReason": "签名错误"})", "fail:微信登陆失败 : 签名错误"},
        {R"({"weixinAuth": "fail", "weixinFailReason": ""})", "fail:微信登陆失败 : "},
        {R"({"weixinAuth": "cancel"})", "fail:微信登陆失败 : 用户取消授权"},
        {R"({"weixinInstalled": false})", "fail:微信登陆失败 : 未安装微信"},
    };
    for (const auto& c : cases) {
        WritePhone(c.phone);
        events.clear();
        sdk->Login();
        EXPECT_EQ(Events(), Strings{c.event}) << c.phone;
    }
    EXPECT_EQ(errors, Strings{});
}

TEST_F(WxLoginTest, NameAndInstalledStateAreAskedAnewOnEveryCall) {
    EXPECT_TRUE(sdk->IsInstalledWeixin());
    EXPECT_EQ(sdk->GetName(), "wx");
    SimulatedPhone::Edit([](PhoneSettings& s) { s.weixinInstalled = false; });
    EXPECT_FALSE(sdk->IsInstalledWeixin());
    EXPECT_EQ(sdk->GetName(), "lowmeadow");
    SimulatedPhone::Edit([](PhoneSettings& s) { s.weixinInstalled = true; });
    EXPECT_EQ(sdk->GetName(), "wx");
}

TEST_F(WxLoginTest, ActivityIsFetchedAnewForEachCall) {
    // Android replaces the activity; an activity kept from Init would be refused by the plug-in.
    SimulatedPhone::RecreateActivity();
    WritePhone(R"({"weixinCode": "after-rotation"})");
    EXPECT_NO_THROW(sdk->Login());
    SimulatedPhone::RecreateActivity();
    EXPECT_NO_THROW(sdk->Init());
    EXPECT_EQ(Events(), Strings{"success:after-rotation"});
}

TEST_F(WxLoginTest, ShareResultReachesTheShareEventWithItsPrefix) {
    WritePhone(R"({"weixinShareResult": "ok"})");
    engine::AndroidJavaClass(WxPlatformSDK::JavaClassName)
        .CallStatic("sendText2SessionReq", engine::AndroidJavaPlayer::CurrentActivity(), "hi");
    EXPECT_EQ(Events(), Strings{"share:微信分享 : ok"});
}

TEST_F(WxLoginTest, SubscribersAreCombinedAndSettingAnEventReplacesThem) {
    WritePhone(R"({"weixinCode": "c1"})");
    callback->AddOnSuccess([this](const std::string& s) { events.push_back("second:" + s); });
    sdk->Login();
    EXPECT_EQ(Events(), (Strings{"success:c1", "second:c1"}));
    events.clear();
    StringDelegate kept = callback->OnSuccess();
    callback->SetOnSuccess(StringDelegate([this](const std::string& s) { events.push_back("only:" + s); }));
    sdk->Login();
    EXPECT_EQ(Events(), Strings{"only:c1"});
    events.clear();
    kept += callback->OnSuccess();
    callback->SetOnSuccess(kept);
    sdk->Login();
    EXPECT_EQ(Events(), (Strings{"success:c1", "second:c1", "only:c1"}));
}

TEST_F(WxLoginTest, JavaExceptionOfACallReachesTheCaller) {
    engine::AndroidJavaRuntime::Stop();  // a new process: WeixinUtil has not been initialised there
    auto e = Raised([&] { sdk->Login(); });
    EXPECT_EQ(e.JavaClassName(), "java.lang.IllegalStateException");
    EXPECT_EQ(e.JavaMessage(), "WeixinUtil.sendAuthRequest: WeixinUtil.init has not been called");
    EXPECT_TRUE(Events().empty());
}

TEST(WxPlatformSDKOffAndroid, EveryCallRaisesClassNotFound) {
    engine::testing::World world{engine::RuntimePlatform::LinuxPlayer};
    WxPlatformSDK sdk;
    const std::vector<std::function<void()>> calls = {[&] { sdk.Init(); }, [&] { sdk.Login(); },
                                                      [&] { sdk.IsInstalledWeixin(); }, [&] { sdk.GetName(); }};
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "a call succeeded without a Java side";
        } catch (const engine::AndroidJavaException& e) {
            EXPECT_EQ(e.JavaClassName(), "java.lang.ClassNotFoundException");
            EXPECT_NE(e.JavaMessage().find(WxPlatformSDK::JavaClassName), std::string::npos);
        }
    }
}

// The callback on its own: messages sent to its object, as the plug-in sends them, with or without
// subscribers.
class WxPlatformSDKCallbackTest : public ::testing::Test {
protected:
    engine::testing::World world;
    WxPlatformSDKCallback& callback = world.Host().AddComponent<WxPlatformSDKCallback>();
    Strings events;
    std::vector<std::string> warnings;
    engine::ScopedLogListener listener{[this](const engine::LogEntry& e) {
        if (e.type != engine::LogType::Log) warnings.push_back(e.condition);
    }};
};

TEST_F(WxPlatformSDKCallbackTest, EachMessageRaisesItsEventWithItsText) {
    callback.AddOnSuccess([this](const std::string& s) { events.push_back("success[" + s + "]"); });
    callback.AddOnFail([this](const std::string& s) { events.push_back("fail[" + s + "]"); });
    callback.AddOnShare([this](const std::string& s) { events.push_back("share[" + s + "]"); });
    struct Case {
        const char* method;
        const char* text;
        const char* event;
    };
    const Case cases[] = {
        {"OnAuthSuccess", "code-1", "success[code-1]"},
        {"OnAuthSuccess", "", "success[]"},
        {"OnAuthFail", "reason", "fail[微信登陆失败 : reason]"},
        {"OnAuthFail", "", "fail[微信登陆失败 : ]"},
        {"OnShareSuccess", "done", "share[微信分享 : done]"},
        {"OnShareSuccess", "", "share[微信分享 : ]"},
    };
    for (const auto& c : cases) {
        events.clear();
        world.engine().SendMessage("Host", c.method, c.text);
        world.RunFrame();
        EXPECT_EQ(events, Strings{c.event}) << c.method << "(" << c.text << ")";
    }
    EXPECT_EQ(warnings, Strings{});
}

TEST_F(WxPlatformSDKCallbackTest, MessageWithoutSubscriberIsDroppedWithoutError) {
    for (const char* method : {"OnAuthSuccess", "OnAuthFail", "OnShareSuccess"}) {
        world.engine().SendMessage("Host", method, "early");
        world.RunFrame();
    }
    EXPECT_EQ(warnings, Strings{});
    callback.AddOnFail([this](const std::string& s) { events.push_back(s); });
    world.engine().SendMessage("Host", "OnAuthFail", "later");
    world.RunFrame();
    EXPECT_EQ(events, Strings{"微信登陆失败 : later"});
}

TEST(WxPlatformSDKCallbackRegistry, SceneFilesMayNameTheCallback) {
    engine::testing::World world;
    const auto* entry = engine::ComponentRegistry::Find("WxPlatformSDKCallback");
    ASSERT_NE(entry, nullptr);
    auto component = entry->make();
    EXPECT_NE(dynamic_cast<WxPlatformSDKCallback*>(component.get()), nullptr);
}
