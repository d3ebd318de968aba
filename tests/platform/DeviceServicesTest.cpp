// The device services on the simulated Android phone, as the host and the scripts call them.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/java/AndroidJavaException.h"
#include "platform/BatteryUtility.h"
#include "platform/DeviceUtility.h"
#include "platform/GalleryCallback.h"
#include "platform/GallerySDK.h"
#include "platform/StatisticalSDK.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"
#include "sdk/javaplugin/SimulatedPhone.h"
#include "tests/runtime/LuaTestSupport.h"
#include "tests/sdk/javaplugin/PhoneFixture.h"

using javaplugin::PhoneSettings;
using javaplugin::SimulatedPhone;
using Strings = std::vector<std::string>;

namespace {

class DeviceServicesTest : public PhoneFixture {};

TEST_F(DeviceServicesTest, BatteryLevelComesFromThePluginOnceInitialised) {
    WritePhone(R"({"batteryLevel": 37})");
    // The plug-in refuses before its initialisation: the failure reads as a full battery.
    EXPECT_EQ(BatteryUtility::GetBatteryLevel(), 100);
    BatteryUtility::CallAndroidBatteryInit();
    EXPECT_EQ(BatteryUtility::GetBatteryLevel(), 37);
    WritePhone(R"({"batteryLevel": 0})");
    EXPECT_EQ(BatteryUtility::GetBatteryLevel(), 0);
}

TEST(DeviceServicesOffAndroid, BatteryReadsFullAndInitialisationIsQuiet) {
    engine::testing::World world;  // desktop: no Java side at all
    EXPECT_NO_THROW(BatteryUtility::CallAndroidBatteryInit());
    EXPECT_NO_THROW(BatteryUtility::Init());
    EXPECT_EQ(BatteryUtility::GetBatteryLevel(), 100);
}

TEST_F(DeviceServicesTest, DeviceIdIsTheFirstUsableOfImeiMacAndTheEnginesId) {
    struct Case {
        const char* phone;
        std::string expected;
    };
    const std::string engineId = engine::SystemInfo::deviceUniqueIdentifier();
    const Case cases[] = {
        {R"({"imei": "860000000000001", "mac": "aa:bb:cc:dd:ee:ff"})", "860000000000001"},
        {R"({"imei": "", "mac": "AA:BB:CC:DD:EE:FF"})", "AA:BB:CC:DD:EE:FF"},
        {R"({"imei": null, "mac": "aa:bb:cc:dd:ee:01"})", "aa:bb:cc:dd:ee:01"},
        {R"({"imei": "", "mac": ""})", engineId},
        {R"({"imei": null, "mac": null})", engineId},
        // Android hands this to every app that may not read the address: it is no address.
        {R"({"imei": "", "mac": "02:00:00:00:00:00"})", engineId},
    };
    for (const auto& c : cases) {
        WritePhone(c.phone);
        EXPECT_EQ(DeviceUtility::GetDeviceId(), c.expected) << c.phone;
    }
}

TEST(DeviceServicesOffAndroid, DeviceIdIsTheEnginesIdWithoutAskingJava) {
    engine::testing::World world(engine::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(DeviceUtility::GetDeviceId(), engine::SystemInfo::deviceUniqueIdentifier());
}

TEST_F(DeviceServicesTest, ClipboardKeepsWhatWasCopiedNoneIncluded) {
    DeviceUtility::CopyContent2Clipboard(std::string("房间号 8812"));
    EXPECT_EQ(DeviceUtility::GetClipboardContent(), std::optional<std::string>("房间号 8812"));
    DeviceUtility::CopyContent2Clipboard(std::nullopt);
    EXPECT_EQ(DeviceUtility::GetClipboardContent(), std::nullopt);
    EXPECT_EQ(DeviceUtility::GetIPv6Address(""), "");
    EXPECT_EQ(DeviceUtility::GetIPv6Address("10.0.0.7"), "10.0.0.7");
}

TEST(DeviceServicesOffAndroid, ClipboardErrorsReachTheCaller) {
    engine::testing::World world;
    EXPECT_THROW(DeviceUtility::GetClipboardContent(), engine::AndroidJavaException);
    EXPECT_THROW(GallerySDK::OpenGallery(), engine::AndroidJavaException);
}

TEST_F(DeviceServicesTest, PickedPictureReachesTheHandlerOfTheCallbackObject) {
    auto& callback = world.engine().Find("GameHost")->AddComponent<GalleryCallback>();
    WritePhone(R"({"galleryPick": "/storage/emulated/0/DCIM/table.png"})");
    GallerySDK::OpenGallery();
    Answers();  // no handler: dropped
    Strings picked;
    callback.SetOnPickImage([&](const std::string& path) { picked.push_back(path); });
    GallerySDK::OpenGallery();
    Answers();
    EXPECT_EQ(picked, Strings{"/storage/emulated/0/DCIM/table.png"});
    WritePhone(R"({"galleryPick": null})");  // the user closes the picker
    GallerySDK::OpenGallery();
    Answers();
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(DeviceServicesTest, SaveToGalleryPassesTheActivitysCodeThrough) {
    const std::string picture = world.root().str() + "/shot.png";
    std::ofstream(picture) << "png";
    EXPECT_EQ(GallerySDK::SaveToGallery(picture), 0);
    EXPECT_EQ(GallerySDK::SaveToGallery(world.root().str() + "/missing.png"), -1);
}

TEST_F(DeviceServicesTest, ScriptsReachEveryServiceAndSetThePickHandler) {
    lua::State state;
    state.OpenLibs();
    lua::BindingRegistry::BindAll(state);
    state.Start();
    WritePhone(R"({"batteryLevel": 64, "imei": "860000000000009", "galleryPick": "/sdcard/a.png"})");
    world.engine().Find("GameHost")->AddComponent<GalleryCallback>();
    state.DoString(R"(
        BatteryUtility.CallAndroidBatteryInit()
        DeviceUtility.CopyContent2Clipboard("copied")
        local callback = engine.GameObject.Find("GameHost"):GetComponent("GalleryCallback")
        callback.OnPickImage = function(path) picked = path end
        sameHandler = callback.OnPickImage ~= nil
        GallerySDK.OpenGallery()
    )");
    Answers();
    EXPECT_EQ(lua::testing::Eval(state, "return BatteryUtility.GetBatteryLevel()").AsNumber(), 64);
    EXPECT_EQ(lua::testing::Eval(state, "return DeviceUtility.GetDeviceId()").AsString(), "860000000000009");
    EXPECT_EQ(lua::testing::Eval(state, "return DeviceUtility.GetClipboardContent()").AsString(), "copied");
    EXPECT_EQ(lua::testing::Eval(state, "return picked").AsString(), "/sdcard/a.png");
    EXPECT_TRUE(lua::testing::Eval(state, "return sameHandler").AsBool());
}

TEST(StatisticalSDKLines, EachOperationWritesItsExactLine) {
    const Strings lines = {
        StatisticalSDK::InitLine("app-1", "demo"),
        StatisticalSDK::AccountLoginLine("42", "张三"),
        StatisticalSDK::AccountLogoutLine(),
        StatisticalSDK::PurchaseRequestLine("o-1", "p-6", 0.1f, "CNY"),
        StatisticalSDK::PurchaseRequestLine("o-2", "p-6", 6.0f, "CNY"),
        StatisticalSDK::PurchaseRequestLine("o-3", "p-6", 12.34f, "CNY"),
        StatisticalSDK::PurchaseSuccessLine("o-1"),
        StatisticalSDK::ReportErrorLine("T", "E"),
        StatisticalSDK::ReportFeedbackLine("T", "M"),
    };
    const Strings expected = {
        "StatisticalSDK appId : app-1 channel : demo",
        "StatisticalSDK accountId : 42 accountName : 张三",
        "StatisticalSDK Logout",
        "StatisticalSDK orderId : o-1 productId : p-6 currencyAmount : 0.1 currencyType : CNY",
        "StatisticalSDK orderId : o-2 productId : p-6 currencyAmount : 6 currencyType : CNY",
        "StatisticalSDK orderId : o-3 productId : p-6 currencyAmount : 12.34 currencyType : CNY",
        "StatisticalSDK orderId : o-1",
        "SendReportError title  : T error : E",
        "SendReportReportFeedback title  : T message : M",
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
