// The share bridge on the simulated Android phone and elsewhere, from the host and from scripts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/java/AndroidJavaException.h"
#include "platform/AndroidShareSDK.h"
#include "platform/PCShareSDK.h"
#include "platform/ShareSDKHelper.h"
#include "platform/WxPlatformSDK.h"
#include "platform/iOSShareSDK.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"
#include "tests/runtime/LuaTestSupport.h"
#include "tests/sdk/javaplugin/PhoneFixture.h"

using Strings = std::vector<std::string>;

namespace {

class ShareSDKTest : public PhoneFixture {
protected:
    ShareSDKTest() { WxPlatformSDK().Init(); }
};

TEST(ShareSDKHelperFactory, ImplementationFollowsThePlatform) {
    struct Case {
        engine::RuntimePlatform platform;
        const char* kind;
    };
    const Case cases[] = {
        {engine::RuntimePlatform::Android, "android"},   {engine::RuntimePlatform::IPhonePlayer, "ios"},
        {engine::RuntimePlatform::LinuxPlayer, "pc"},    {engine::RuntimePlatform::WindowsPlayer, "pc"},
        {engine::RuntimePlatform::OSXEditor, "pc"},
    };
    for (const auto& c : cases) {
        engine::testing::World world(c.platform);
        const auto sdk = ShareSDKHelper::CreateShareSDK();
        const char* kind = dynamic_cast<AndroidShareSDK*>(sdk.get()) ? "android"
                           : dynamic_cast<iOSShareSDK*>(sdk.get()) ? "ios"
                           : dynamic_cast<PCShareSDK*>(sdk.get())  ? "pc"
                                                                   : "?";
        EXPECT_STREQ(kind, c.kind) << engine::PlatformName(c.platform);
    }
}

TEST_F(ShareSDKTest, EveryShareReachesWeixinAndIsAnswered) {
    const auto sdk = ShareSDKHelper::CreateShareSDK();
    WritePhone(R"({"weixinShareResult": "分享成功"})");
    sdk->OpenWeixin();
    EXPECT_EQ(Answers(), Strings{});
    sdk->ShareToWeixinTextMessage2Session("来打牌");
    sdk->ShareToWeixinMessage("蓟园棋牌", "房间 8812", "https://example.invalid/join?room=8812");
    sdk->ShareToWeixinPengyou("蓟园棋牌", "一起来", "https://example.invalid/");
    sdk->ShareImageToWeixinMessage({0x89, 'P', 'N', 'G'});
    EXPECT_EQ(Answers(), Strings(4, "OnShareSuccess:分享成功"));
    EXPECT_EQ(errors, Strings{});
}

TEST_F(ShareSDKTest, PluginRefusalsReachTheCaller) {
    const auto sdk = ShareSDKHelper::CreateShareSDK();
    EXPECT_EQ(Raised([&] { sdk->ShareImageToWeixinMessage({}); }).JavaClassName(), "java.lang.IllegalArgumentException");
}

TEST_F(ShareSDKTest, ScriptsShareThroughTheFactoryAndAnAbsentPictureCountsAsEmpty) {
    lua::State state;
    state.OpenLibs();
    lua::BindingRegistry::BindAll(state);
    state.Start();
    state.DoString(R"(
        local sdk = ShareSDKHelper.CreateShareSDK()
        sdk:ShareToWeixinMessage("t", "s", "https://example.invalid/")
        okEmpty, errEmpty = pcall(function() sdk:ShareImageToWeixinMessage(nil) end)
        okPc = pcall(function()
            local pc = PCShareSDK.New()
            pc:ShareImageToWeixinMessage(nil)
            pc:ShareToWeixinPengyou("t", "s", "u")
            iOSShareSDK():OpenWeixin()
        end)
    )");
    EXPECT_EQ(Answers(), Strings{"OnShareSuccess:分享成功"});
    EXPECT_FALSE(lua::testing::Eval(state, "return okEmpty").AsBool());
    EXPECT_NE(lua::testing::Eval(state, "return tostring(errEmpty)").AsString().find("no picture bytes"), std::string::npos);
    EXPECT_TRUE(lua::testing::Eval(state, "return okPc").AsBool());
}

TEST(ShareSDKOffAndroid, DesktopSharesAreQuietAndOnlyTheAndroidBridgeNeedsJava) {
    engine::testing::World world;
    lua::State state;
    state.OpenLibs();
    lua::BindingRegistry::BindAll(state);
    state.Start();
    EXPECT_EQ(lua::testing::ErrorOf(state, R"(
        local sdk = ShareSDKHelper.CreateShareSDK()
        sdk:OpenWeixin()
        sdk:ShareToWeixinTextMessage2Session("x")
        sdk:ShareToWeixinMessage("t", "s", "u")
        sdk:ShareImageToWeixinMessage(nil)
        sdk:ShareToWeixinPengyou("t", "s", "u"))"),
              "");
    EXPECT_NE(lua::testing::ErrorOf(state, "AndroidShareSDK.New():OpenWeixin()").find("java.lang.ClassNotFoundException"),
              std::string::npos);
}

TEST(PCShareSDKLines, EachShareWritesItsExactLine) {
    EXPECT_EQ(PCShareSDK::MessageLine("t", "s", "u"), "ShareToWeixinMessage title : t summary : s url : u");
    EXPECT_EQ(PCShareSDK::ImageLine(0), "ShareToWeixinMessage bytes len : 0");
    EXPECT_EQ(PCShareSDK::ImageLine(4096), "ShareToWeixinMessage bytes len : 4096");
    EXPECT_EQ(PCShareSDK::PengyouLine("标题", "摘要", "u"), "ShareToWeixinPengyou title : 标题 summary : 摘要 url : u");
}

}  // namespace
