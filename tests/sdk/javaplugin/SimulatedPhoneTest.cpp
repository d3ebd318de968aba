#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/AndroidJavaClass.h"
#include "engine/java/AndroidJavaPlayer.h"
#include "engine/java/AndroidJavaRuntime.h"
#include "engine/core/Application.h"
#include "engine/position/LocationService.h"
#include "sdk/javaplugin/PhoneSettings.h"
#include "sdk/javaplugin/SimulatedPhone.h"
#include "tests/sdk/javaplugin/PhoneFixture.h"

using engine::AndroidJavaClass;
using engine::AndroidJavaObject;
using engine::AndroidJavaPlayer;
using javaplugin::PhoneSettings;
using javaplugin::SimulatedPhone;
using Strings = std::vector<std::string>;

namespace {

AndroidJavaObject Activity() { return AndroidJavaPlayer::CurrentActivity(); }
AndroidJavaClass Weixin() { return AndroidJavaClass("com.tallowgrove.app.WeixinUtil"); }
AndroidJavaClass Battery() { return AndroidJavaClass("com.tallowgrove.app.BatteryUtil"); }
AndroidJavaClass Device() { return AndroidJavaClass("com.tallowgrove.app.DeviceUtil"); }

class SimulatedPhoneTest : public PhoneFixture {};

}  // namespace

TEST_F(SimulatedPhoneTest, WeixinAuthorisationAnswersAsTheSettingsSay) {
    struct Case {
        const char* settings;
        const char* answer;
    };
    const Case cases[] = {
        {R"({"weixinAuth": "success", "weixinCode": "071abcDEF"})", "OnAuthSuccess:071abcDEF"},
        {R"({"weixinAuth": "fail", "weixinFailReason": "网络错误"})", "OnAuthFail:网络错误"},
        {R"({"weixinAuth": "fail"})", "OnAuthFail:"},
        {R"({"weixinAuth": "cancel"})", "OnAuthFail:用户取消授权"},
        {R"({"weixinInstalled": false, "weixinCode": "never"})", "OnAuthFail:未安装微信"},
    };
    Weixin().CallStatic("init", Activity());
    for (const auto& c : cases) {
        WritePhone(c.settings);
        Recorder().messages.clear();
        Weixin().CallStatic("sendAuthRequest", Activity());
        EXPECT_EQ(Answers(), Strings{c.answer}) << c.settings;
    }
    EXPECT_EQ(errors, Strings{});
}

TEST_F(SimulatedPhoneTest, EveryAuthorisationGetsAFreshCodeWhenNoneIsSet) {
    Weixin().CallStatic("init", Activity());
    Weixin().CallStatic("sendAuthRequest", Activity());
    Weixin().CallStatic("sendAuthRequest", Activity());
    const auto& answers = Answers();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].rfind("OnAuthSuccess:wx-", 0), 0u) << answers[0];
    EXPECT_NE(answers[0], answers[1]);
}

TEST_F(SimulatedPhoneTest, AnswerArrivesInTheMessagePhaseOfTheConfiguredFrame) {
    for (int delay : {1, 3, 7}) {
        WritePhone(R"({"answerDelayFrames": )" + std::to_string(delay) + "}");
        Recorder().messages.clear();
        Recorder().frames.clear();
        world.RunFrame();
        const std::uint64_t callFrame = world.engine().time().frameCount;
        Weixin().CallStatic("init", Activity());
        Weixin().CallStatic("sendAuthRequest", Activity());
        for (int i = 1; i < delay; ++i) world.RunFrame();
        EXPECT_TRUE(Recorder().messages.empty()) << "delay " << delay;
        world.RunFrame();
        ASSERT_EQ(Recorder().frames.size(), 1u) << "delay " << delay;
        EXPECT_EQ(Recorder().frames[0], callFrame + delay);
    }
}

TEST_F(SimulatedPhoneTest, SettingsChangedWhileRunningChangeTheNextAnswer) {
    Battery().CallStatic("init", Activity());
    WritePhone(R"({"batteryLevel": 40, "weixinInstalled": true})");
    EXPECT_EQ(Battery().CallStatic<int>("getBatteryLevel"), 40);
    EXPECT_TRUE(Weixin().CallStatic<bool>("installedWeixin"));
    world.RunFrames(2);
    WritePhone(R"({"batteryLevel": 75, "weixinInstalled": false})");
    EXPECT_EQ(Battery().CallStatic<int>("getBatteryLevel"), 75);
    EXPECT_FALSE(Weixin().CallStatic<bool>("installedWeixin"));
    SimulatedPhone::Edit([](PhoneSettings& s) { s.batteryLevel = 5; });
    EXPECT_EQ(Battery().CallStatic<int>("getBatteryLevel"), 5);
    EXPECT_FALSE(Weixin().CallStatic<bool>("installedWeixin"));  // the edit kept the rest of the file
}

TEST_F(SimulatedPhoneTest, BrokenSettingsFileIsReportedOnceAndTheLastGoodSettingsStay) {
    Battery().CallStatic("init", Activity());
    WritePhone(R"({"batteryLevel": 33})");
    EXPECT_EQ(Battery().CallStatic<int>("getBatteryLevel"), 33);
    WritePhone(R"({"batteryLevel": 101})");
    EXPECT_EQ(Battery().CallStatic<int>("getBatteryLevel"), 33);
    EXPECT_EQ(Battery().CallStatic<int>("getBatteryLevel"), 33);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(SimulatedPhone::SettingsPath()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'batteryLevel' must be a whole number from 0 to 100"), std::string::npos) << errors[0];
    EXPECT_THROW(SimulatedPhone::Edit([](PhoneSettings& s) { s.batteryLevel = 1; }), std::runtime_error);
    std::ifstream in(SimulatedPhone::SettingsPath());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"batteryLevel": 101})");  // nothing lost
}

TEST(PhoneSettings, BadSettingsAreRefusedNamingTheKey) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"[1]", "expected a JSON object"},
        {"{", "not JSON"},
        {R"({"batery": 3})", "'batery' is not a phone setting"},
        {R"({"batteryLevel": -1})", "'batteryLevel' must be a whole number from 0 to 100"},
        {R"({"batteryLevel": 50.5})", "'batteryLevel' must be a whole number from 0 to 100"},
        {R"({"weixinAuth": "maybe"})", "'weixinAuth' must be one of \"success\", \"fail\", \"cancel\""},
        {R"({"weixinInstalled": "yes"})", "'weixinInstalled' must be true or false"},
        {R"({"clipboard": 5})", "'clipboard' must be a text or null"},
        {R"({"answerDelayFrames": 0})", "'answerDelayFrames' must be a whole number from 1 to 600"},
        {R"({"receivers": {"weixin": ""}})", "'receivers.weixin' must not be empty"},
        {R"({"receivers": {"voice": "X"}})", "'receivers.voice' is not a receiver"},
        {R"({"push": "maybe"})", "'push' must be one of \"off\", \"success\", \"fail\""},
        {R"({"location": {"latitude": 91}})", "'location.latitude' must be a number from -90 to 90"},
        {R"({"location": {"outcome": "lost"}})", "'location.outcome' must be one of \"running\", \"failed\""},
        {R"({"location": {"altitude": 3}})", "'location.altitude' is not a location setting"},
        {R"({"location": {"enabled": 1}})", "'location.enabled' must be true or false"},
        {R"({"microphone": {"permission": "no"}})", "'microphone.permission' must be true or false"},
        {R"({"microphone": {"wav": 3}})", "'microphone.wav' must be a text or null"},
        {R"({"microphone": {"gain": 3}})", "'microphone.gain' is not a microphone setting"},
    };
    for (const auto& c : cases) {
        try {
            PhoneSettings::Parse(c.text);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.text << ": " << e.what();
        }
    }
}

TEST(PhoneSettings, WrittenSettingsReadBackUnchanged) {
    PhoneSettings s;
    s.weixinInstalled = false;
    s.weixinAuth = PhoneSettings::Auth::Cancel;
    s.weixinCode = "c";
    s.clipboard = "剪贴板";
    s.batteryLevel = 12;
    s.push = PhoneSettings::Push::Fail;
    s.galleryReceiver = "Gallery";
    s.location.enabled = false;
    s.location.secondsToInitialise = 0.5;
    s.location.outcome = PhoneSettings::Location::Outcome::Failed;
    s.location.latitude = -33.8688;
    s.microphone.permission = false;
    s.microphone.wav = "/sounds/voice.wav";
    const auto back = PhoneSettings::Parse(s.ToJson());
    EXPECT_EQ(back.ToJson(), s.ToJson());
    EXPECT_EQ(back.clipboard, "剪贴板");
    EXPECT_EQ(back.galleryReceiver, "Gallery");
    EXPECT_EQ(back.location.latitude, -33.8688);
    EXPECT_FALSE(back.microphone.permission);
    EXPECT_EQ(back.microphone.wav, "/sounds/voice.wav");
}

TEST_F(SimulatedPhoneTest, ClipboardCopiedByTheAppIsReadBackAndKeptInTheSettingsFile) {
    EXPECT_EQ(Device().CallStatic<std::optional<std::string>>("getClipboardContent", Activity()), std::nullopt);
    Device().CallStatic("copy2Clipboard", Activity(), "房间号 123456");
    EXPECT_EQ(Device().CallStatic<std::optional<std::string>>("getClipboardContent", Activity()), "房间号 123456");
    EXPECT_EQ(PhoneSettings::Parse([] {
                  std::ifstream in(SimulatedPhone::SettingsPath());
                  return std::string(std::istreambuf_iterator<char>(in), {});
              }()).clipboard,
              "房间号 123456");
    WritePhone(R"({"clipboard": "copied elsewhere"})");
    EXPECT_EQ(Device().CallStatic<std::optional<std::string>>("getClipboardContent", Activity()), "copied elsewhere");
}

TEST_F(SimulatedPhoneTest, DeviceIdentifiersComeFromTheSettings) {
    EXPECT_EQ(Device().CallStatic<std::optional<std::string>>("getIMEI", Activity()), std::nullopt);
    EXPECT_EQ(Device().CallStatic<std::optional<std::string>>("getMac"), std::nullopt);
    WritePhone(R"({"imei": "", "mac": "3c:5a:b4:01:02:03"})");
    EXPECT_EQ(Device().CallStatic<std::optional<std::string>>("getIMEI", Activity()), "");
    EXPECT_EQ(Device().CallStatic<std::optional<std::string>>("getMac"), "3c:5a:b4:01:02:03");
}

TEST_F(SimulatedPhoneTest, CallsBeforeInitialisationAreRefused) {
    auto battery = Raised([] { Battery().CallStatic<int>("getBatteryLevel"); });
    EXPECT_EQ(battery.JavaClassName(), "java.lang.IllegalStateException");
    EXPECT_EQ(battery.JavaMessage(), "BatteryUtil.getBatteryLevel: BatteryUtil.init has not been called");
    auto login = Raised([] { Weixin().CallStatic("sendAuthRequest", Activity()); });
    EXPECT_EQ(login.JavaMessage(), "WeixinUtil.sendAuthRequest: WeixinUtil.init has not been called");
    EXPECT_TRUE(Answers().empty());
}

TEST_F(SimulatedPhoneTest, DestroyedActivityIsRefusedAndTheNewOneServes) {
    const AndroidJavaObject first = Activity();
    Weixin().CallStatic("init", first);
    SimulatedPhone::RecreateActivity();
    const AndroidJavaObject second = Activity();
    EXPECT_FALSE(first == second);
    auto e = Raised([&] { Weixin().CallStatic("sendAuthRequest", first); });
    EXPECT_EQ(e.JavaClassName(), "java.lang.IllegalStateException");
    EXPECT_EQ(e.JavaMessage(), "WeixinUtil.sendAuthRequest: com.tallowgrove.app.MainActivity@" +
                                   first.instance()->ToString().substr(first.instance()->ToString().find('@') + 1) +
                                   " has been destroyed");
    EXPECT_EQ(Raised([&] { first.Call("openGallery"); }).JavaClassName(), "java.lang.IllegalStateException");
    Weixin().CallStatic("sendAuthRequest", second);
    EXPECT_EQ(Answers().size(), 1u);
}

TEST_F(SimulatedPhoneTest, NullOrForeignArgumentsRaiseJavaExceptions) {
    EXPECT_EQ(Raised([] { Weixin().CallStatic("init", AndroidJavaObject()); }).JavaClassName(),
              "java.lang.NullPointerException");
    EXPECT_EQ(Raised([] { Device().CallStatic("copy2Clipboard", nullptr, "x"); }).JavaClassName(),
              "java.lang.NullPointerException");
    Weixin().CallStatic("init", Activity());
    EXPECT_EQ(Raised([] { Weixin().CallStatic("sendBitmapReq", Activity(), std::vector<std::uint8_t>{}); }).JavaClassName(),
              "java.lang.IllegalArgumentException");
    EXPECT_EQ(Raised([] { Weixin().CallStatic("sendSessionReq", Activity(), "t", "s", nullptr); }).JavaClassName(),
              "java.lang.NullPointerException");
}

TEST_F(SimulatedPhoneTest, SharesAnswerWithTheShareResultOnlyWhenWeixinIsInstalled) {
    Weixin().CallStatic("init", Activity());
    WritePhone(R"({"weixinShareResult": "分享成功"})");
    Weixin().CallStatic("sendText2SessionReq", Activity(), "来玩");
    Weixin().CallStatic("sendSessionReq", Activity(), "title", "summary", "https://example.invalid/r?1");
    Weixin().CallStatic("sendTimelineReq", Activity(), "title", "summary", "https://example.invalid/r?2");
    Weixin().CallStatic("sendBitmapReq", Activity(), std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'});
    Weixin().CallStatic("openWeixin");
    EXPECT_EQ(Answers(), Strings(4, "OnShareSuccess:分享成功"));
    WritePhone(R"({"weixinInstalled": false})");
    Recorder().messages.clear();
    Weixin().CallStatic("sendText2SessionReq", Activity(), "来玩");
    EXPECT_TRUE(Answers().empty());
}

TEST_F(SimulatedPhoneTest, GalleryPickerAnswersWithThePictureOrNothing) {
    Activity().Call("openGallery");
    EXPECT_TRUE(Answers().empty());  // the user closed the picker
    WritePhone(R"({"galleryPick": "/storage/emulated/0/DCIM/Camera/IMG_0001.jpg"})");
    Activity().Call("openGallery");
    EXPECT_EQ(Answers(), Strings{"OnGetImage:/storage/emulated/0/DCIM/Camera/IMG_0001.jpg"});
}

TEST_F(SimulatedPhoneTest, SaveToGalleryCopiesThePictureAndReportsACode) {
    namespace fs = std::filesystem;
    const fs::path picture = fs::path(engine::Application::temporaryCachePath()) / "shot.png";
    fs::create_directories(picture.parent_path());
    std::ofstream(picture, std::ios::binary) << "png bytes";
    EXPECT_EQ(Activity().Call<int>("saveToGallery", picture.string()), 0);
    const fs::path saved = fs::path(engine::Application::rootFolder()) / "storage/emulated/0/DCIM/Thistlecombe/shot.png";
    std::ifstream in(saved, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "png bytes");
    EXPECT_EQ(Activity().Call<int>("saveToGallery", (picture.parent_path() / "missing.png").string()), -1);
}

TEST_F(SimulatedPhoneTest, AnswersGoToTheObjectsNamedInTheSettings) {
    auto& other = world.engine().CreateGameObject("Gallery").AddComponent<PhoneMessageRecorder>();
    WritePhone(R"({"galleryPick": "/p.png", "receivers": {"gallery": "Gallery"}})");
    Activity().Call("openGallery");
    EXPECT_TRUE(Answers().empty());
    EXPECT_EQ(other.messages, Strings{"OnGetImage:/p.png"});
}

TEST(SimulatedPhoneLaunch, LaunchLinkAndPushRegistrationReachTheSessionObjectAfterStart) {
    struct Case {
        const char* settings;
        Strings answers;
    };
    const Case cases[] = {
        {R"({"launchLink": "thistlecombe://join?room=123456", "push": "success", "pushToken": "tok-1"})",
         {R"(OnAndroidOpenFromUri:{"room":"123456","uri":"thistlecombe://join?room=123456"})",
          "OnRegisterPushSuccess:tok-1"}},
        {R"({"push": "fail", "pushFailReason": "no network"})", {"OnRegisterPushFail:no network"}},
        {R"({})", {}},
    };
    const bool echo = engine::Debug::Echo();
    engine::Debug::SetEcho(false);
    for (const auto& c : cases) {
        engine::testing::World world{engine::RuntimePlatform::Android};
        auto& recorder = world.engine().CreateGameObject("GameHost").AddComponent<PhoneMessageRecorder>();
        std::ofstream(SimulatedPhone::SettingsPath()) << c.settings;
        engine::AndroidJavaRuntime::EnsureStarted();
        world.RunFrames(10);
        EXPECT_EQ(recorder.messages, c.answers) << c.settings;
    }
    engine::Debug::SetEcho(echo);
}

TEST_F(SimulatedPhoneTest, LinkOpenedWhileRunningReachesTheSessionObject) {
    SimulatedPhone::OpenLink("thistlecombe://join?room=42&x=1");
    EXPECT_EQ(Answers(), Strings{R"(OnAndroidOpenFromUri:{"room":"42","uri":"thistlecombe://join?room=42&x=1","x":"1"})"});
}

TEST(SimulatedPhoneLink, LinkTextBecomesJsonOfItsQuery) {
    struct Case {
        const char* url;
        nlohmann::json expected;
    };
    const Case cases[] = {
        {"thistlecombe://join", {{"uri", "thistlecombe://join"}}},
        {"thistlecombe://join?room=7&room=8", {{"uri", "thistlecombe://join?room=7&room=8"}, {"room", "7"}}},
        {"x://y?name=%E4%BD%A0+b&flag&bad=%zz#frag",
         {{"uri", "x://y?name=%E4%BD%A0+b&flag&bad=%zz#frag"}, {"name", "你 b"}, {"flag", ""}, {"bad", "%zz"}}},
        {"x://y?uri=spoofed&=v&&", {{"uri", "x://y?uri=spoofed&=v&&"}}},
        {"x://y?t=%ff", {{"uri", "x://y?t=%ff"}, {"t", "\xEF\xBF\xBD"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(nlohmann::json::parse(SimulatedPhone::LinkJson(c.url)), c.expected) << c.url;
}

TEST(SimulatedPhoneOffAndroid, PluginClassesAreNotFoundAndLinksReachNothing) {
    engine::testing::World world{engine::RuntimePlatform::LinuxPlayer};
    auto& recorder = world.engine().CreateGameObject("GameHost").AddComponent<PhoneMessageRecorder>();
    std::vector<std::string> warnings;
    const bool echo = engine::Debug::Echo();
    engine::Debug::SetEcho(false);
    {
        engine::ScopedLogListener listener{[&](const engine::LogEntry& e) { warnings.push_back(e.condition); }};
        SimulatedPhone::OpenLink("thistlecombe://join?room=1");
        SimulatedPhone::RecreateActivity();
        world.RunFrames(10);
    }
    engine::Debug::SetEcho(echo);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(warnings, (Strings{"[phone] OpenLink: the simulated platform has no Java side",
                                 "[phone] RecreateActivity: the simulated platform has no Java side"}));
    for (const char* name : {"com.tallowgrove.app.WeixinUtil", "com.tallowgrove.app.BatteryUtil",
                             "com.tallowgrove.app.DeviceUtil", "com.tallowgrove.app.MainActivity"}) {
        try {
            AndroidJavaClass cls(name);
            ADD_FAILURE() << name << " was found";
        } catch (const engine::AndroidJavaException& e) {
            EXPECT_EQ(e.JavaClassName(), "java.lang.ClassNotFoundException");
        }
    }
}

// The phone's position hardware behind the engine's position service: on the simulated Android phone
// and iPhone as the settings say, and nowhere on a desktop.
TEST(SimulatedPhonePosition, PositionServiceFollowsThePhonesSettingsOnPhonesOnly) {
    using engine::LocationServiceStatus;
    for (const auto platform : {engine::RuntimePlatform::Android, engine::RuntimePlatform::IPhonePlayer}) {
        engine::testing::World world(platform);
        auto& location = world.engine().System<engine::LocationService>();
        std::ofstream(SimulatedPhone::SettingsPath())
            << R"({"location": {"secondsToInitialise": 3, "latitude": 39.9042, "longitude": 116.4074}})";
        EXPECT_TRUE(location.isEnabledByUser());
        location.Start();
        world.RunFor(2.9);
        EXPECT_EQ(location.status(), LocationServiceStatus::Initializing);
        world.RunFor(0.2);
        EXPECT_EQ(location.status(), LocationServiceStatus::Running);
        EXPECT_FLOAT_EQ(location.lastData().latitude, 39.9042f);
        location.Stop();
        std::ofstream(SimulatedPhone::SettingsPath()) << R"({"location": {"enabled": false}})";
        EXPECT_FALSE(location.isEnabledByUser());
        std::ofstream(SimulatedPhone::SettingsPath()) << R"({"location": {"outcome": "failed", "secondsToInitialise": 0}})";
        location.Start();
        world.RunFrames(2);
        EXPECT_EQ(location.status(), LocationServiceStatus::Failed);
    }
    engine::testing::World desktop;
    std::ofstream(SimulatedPhone::SettingsPath()) << R"({"location": {"enabled": true}})";
    EXPECT_FALSE(desktop.engine().System<engine::LocationService>().isEnabledByUser());
}
