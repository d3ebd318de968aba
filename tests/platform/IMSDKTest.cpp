// Voice messages as the scripts use them: real scripts on a simulated Android phone drive the voice
// client against the dev voice store, and every completion reaches them inside Poll with the texts
// the scripts show.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "platform/GMEIMSDK.h"
#include "platform/IMSDKHelper.h"
#include "platform/SimulationIMSDK.h"
#include "platform/VoiceFileNames.h"
#include "runtime/BindingRegistry.h"
#include "runtime/ScriptError.h"
#include "runtime/State.h"
#include "sdk/javaplugin/SimulatedPhone.h"
#include "sdk/voice/ITMGContext.h"
#include "sdk/voice/Microphone.h"
#include "sdk/voice/VoiceError.h"
#include "tests/runtime/LuaTestSupport.h"
#include "tests/sdk/javaplugin/PhoneFixture.h"
#include "tools/devserver/VoiceStore.h"

using Strings = std::vector<std::string>;

namespace {

constexpr const char* kKey = "platform-test-key-42";

class IMSDKTest : public PhoneFixture {
protected:
    IMSDKTest() {
        devserver::VoiceStoreOptions options;
        options.root = world.root().path() / "store";
        std::filesystem::create_directories(options.root);
        options.keys = {{1400000123, kKey}};
        store = std::make_unique<devserver::VoiceStore>(options);
        context.SetClock([this] { return now.load(); });
        context.SetServiceSettings({store->BaseUrl(), {}});
        state.OpenLibs();
        lua::BindingRegistry::BindAll(state);
        state.Start();
        // The scripts note every callback as "<name>:<arguments joined by ','>".
        state.DoString(R"(
            events = {}
            local function note(name)
                return function(...)
                    local parts = {}
                    for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
                    events[#events + 1] = name .. ":" .. table.concat(parts, ",")
                end
            end
            sdk = IMSDKHelper.CreateIMSDK()
            sdk:SetLuaCallback(note("record"), note("upload"), note("download"), note("play"))
            noteInit = note("init")
        )");
    }
    ~IMSDKTest() override {
        state.DoString("sdk = nil collectgarbage()");
        context.Uninit();
        context.SetClock(nullptr);
        context.SetServiceSettings({});
    }

    void Run(const std::string& code) { state.DoString(code); }
    void Wait(double seconds) { now = now + seconds; }
    // Polls from the script until `count` callbacks have come.
    Strings PollFor(std::size_t count) {
        for (int i = 0; i < 1000 && Events().size() < count; ++i) {
            context.WaitForWorker(0.01);
            Run("sdk:Poll()");
        }
        return Events();
    }
    // The callback numbered `n` (from 0), polling for it; "<none>" when it does not come.
    std::string Nth(std::size_t n) {
        const Strings events = PollFor(n + 1);
        return events.size() > n ? events[n] : "<none>";
    }
    Strings Events() {
        Strings out;
        const auto n = static_cast<std::size_t>(lua::testing::Eval(state, "return #events").AsNumber());
        for (std::size_t i = 1; i <= n; ++i)
            out.push_back(lua::testing::Eval(state, "return events[" + std::to_string(i) + "]").AsString());
        return out;
    }
    std::string VoiceFolder() const { return engine::Application::persistentDataPath() + "/voices"; }

    std::unique_ptr<devserver::VoiceStore> store;
    voice::ITMGContext& context = voice::ITMGContext::Instance();
    std::atomic<double> now{500.0};
    lua::State state;
};

TEST_F(IMSDKTest, RecordingIsUploadedDownloadedAndPlayedWithTheScriptsTexts) {
    Run(R"(
        sdk:Init("1400000123", "10001", noteInit)
        sdk:Init("1400000123", "10001", noteInit)
        sdk:ApplyPTTAuthbuffer("1400000123", "room-1", "10001", ")" + std::string(kKey) + R"(")
        sdk:StartRecording()
    )");
    Wait(2.0);
    Run("sdk:StopRecording()");
    const Strings events = PollFor(4);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], "init:true,语音初始化成功");
    EXPECT_EQ(events[1], "init:true,语音初始化成功");
    EXPECT_EQ(events[2], "record:true,录音完成");
    // Handlers attached once, however often Init ran: one upload callback.
    const std::string prefix = "upload:true," + store->BaseUrl() + "/voice/1400000123/";
    ASSERT_EQ(events[3].rfind(prefix, 0), 0u) << events[3];
    const std::string fileId = events[3].substr(std::string("upload:true,").size(), events[3].find(',', prefix.size()) - 12);
    const int duration = std::stoi(events[3].substr(prefix.size() + 33));
    EXPECT_NEAR(duration, 2000, 25);
    EXPECT_TRUE(events[3].ends_with(",上传录音文件成功"));
    context.WaitForWorker(5);
    Run("sdk:Poll()");
    EXPECT_EQ(Events().size(), 4u);

    Run("sdk:DownloadRecordedFile('" + fileId + "')");
    const Strings downloaded = PollFor(5);
    ASSERT_EQ(downloaded.size(), 5u);
    const std::string path = downloaded[4].substr(14, downloaded[4].find(',', 14) - 14);
    EXPECT_EQ(downloaded[4], "download:true," + path + "," + fileId + ",下载录音文件成功");
    EXPECT_EQ(path.rfind(VoiceFolder() + "/", 0), 0u);
    EXPECT_TRUE(path.ends_with(".silk"));
    // Played through the engine's mixer, on its real clock: "play" comes at the end of the message.
    Run("sdk:PlayRecordedFile('" + path + "')");
    const auto started = std::chrono::steady_clock::now();
    engine::AudioSource* source = nullptr;
    while (Events().size() < 6 && std::chrono::steady_clock::now() - started < std::chrono::seconds(8)) {
        world.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Run("sdk:Poll()");
        if (!source) {
            auto* object = world.engine().Find("VoicePlayback");
            source = object ? object->GetComponent<engine::AudioSource>() : nullptr;
            if (source) {
                ASSERT_TRUE(source->isPlaying());
                EXPECT_NEAR(source->clip()->length(), 2.0, 0.03);
            }
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const Strings played = Events();
    ASSERT_EQ(played.size(), 6u);
    EXPECT_GE(seconds, 1.9);
    EXPECT_EQ(played[5], "play:true,播放录音文件成功");
}

TEST_F(IMSDKTest, RefusedCallsAndFailuresReachTheirCallbacksWithTheirTexts) {
    javaplugin::SimulatedPhone::Edit([](javaplugin::PhoneSettings& s) { s.microphone.permission = false; });
    ASSERT_FALSE(voice::Microphone::Current().permission);
    Run(R"(
        sdk:Init("1400000123", "10001", noteInit)
        sdk:StartRecording()
    )");
    EXPECT_EQ(Events(), Strings{"init:true,语音初始化成功"});  // only inside Poll
    EXPECT_EQ(Nth(1), "record:false,请检查麦克风权限是否开启");
    javaplugin::SimulatedPhone::Edit([](javaplugin::PhoneSettings& s) { s.microphone.permission = true; });
    Run("sdk:StartRecording()");
    Wait(0.4);
    Run("sdk:StopRecording()");
    EXPECT_EQ(Nth(2), "record:false,录音时间太短");
    // Without an authorisation: the upload, the download and a file id of elsewhere.
    Run("sdk:UploadRecordedFile('" + VoiceFolder() + "/none.silk')");
    EXPECT_EQ(Nth(3), "upload:false,,0,上传录音文件失败: " + std::to_string(voice::kNoAuthBuffer));
    Run("sdk:ApplyPTTAuthbuffer('1400000123', 'room-1', '10001', '" + std::string(kKey) + "')");
    Run("sdk:DownloadRecordedFile('http://127.0.0.1:9/voice/1/abc')");
    const std::string download = Nth(4);
    EXPECT_TRUE(download.starts_with("download:false," + VoiceFolder() + "/")) << download;
    EXPECT_TRUE(download.ends_with(",http://127.0.0.1:9/voice/1/abc,下载录音文件失败: " + std::to_string(voice::kForeignFileId)));
    Run("sdk:PlayRecordedFile('" + VoiceFolder() + "/none.silk')");
    EXPECT_EQ(Nth(5), "play:false,播放录音文件失败: " + std::to_string(voice::kPlayBadFile));
    EXPECT_EQ(GMEIMSDK::RecordMessage(4101), "录音失败: 4101");
    EXPECT_EQ(GMEIMSDK::InitMessage(1001), "语音初始化失败1001");
}

TEST_F(IMSDKTest, InitFailureIsReportedAndHandlersAreAttachedAllTheSame) {
    Run(R"(sdk:Init("not-a-number", "10001", noteInit))");
    EXPECT_EQ(Events(), Strings{"init:false,语音初始化失败" + std::to_string(voice::kInvalidArgument)});
    Run(R"(sdk:Init("1400000123", "10001", nil))");
    Run("sdk:StartRecording()");
    Wait(0.2);
    Run("sdk:StopRecording()");
    EXPECT_EQ(Nth(1), "record:false,录音时间太短");
}

TEST_F(IMSDKTest, AScriptErrorInOneCallbackDoesNotDropTheOthers) {
    Run(R"(
        sdk:Init("1400000123", "10001", nil)
        local failed = false
        sdk:SetLuaCallback(function(ok, msg)
            events[#events + 1] = "record:" .. msg
            if not failed then failed = true error("the first callback fails") end
        end, nil, nil, nil)
        sdk:StartRecording()
    )");
    Wait(0.3);
    Run("sdk:StopRecording() sdk:StartRecording()");
    Wait(0.3);
    Run("sdk:StopRecording()");
    const auto result = lua::testing::Eval(state, "local ok, e = pcall(sdk.Poll, sdk) return tostring(ok) .. ' ' .. tostring(e)");
    EXPECT_NE(result.AsString().find("false"), std::string::npos);
    EXPECT_NE(result.AsString().find("the first callback fails"), std::string::npos);
    EXPECT_EQ(Events(), (Strings{"record:录音时间太短", "record:录音时间太短"}));
}

TEST_F(IMSDKTest, AnAppIdThatIsNotANumberIsAScriptErrorAndTheKeyIsNeverInIt) {
    Run(R"(sdk:Init("1400000123", "10001", nil))");
    for (const char* appId : {"14x", "", "99999999999", "1.5"}) {
        const auto result = lua::testing::Eval(
            state, std::string("local ok, e = pcall(sdk.ApplyPTTAuthbuffer, sdk, '") + appId +
                       "', 'room', '1', 'secret-key-xyz') return tostring(ok) .. ' ' .. tostring(e)");
        EXPECT_TRUE(result.AsString().starts_with("false")) << appId;
        EXPECT_NE(result.AsString().find("not a 32-bit decimal number"), std::string::npos) << result.AsString();
        EXPECT_EQ(result.AsString().find("secret-key-xyz"), std::string::npos);
    }
}

TEST_F(IMSDKTest, VoiceFilesNeverShareANameEvenWhenTheirTimesLookAlike) {
    // Twelve hours apart on the same day: the same year, minute, day, 12-hour hour and second.
    std::tm morning{};
    morning.tm_year = 124;
    morning.tm_mon = 2;
    morning.tm_mday = 9;
    morning.tm_hour = 3;
    morning.tm_min = 7;
    morning.tm_sec = 5;
    morning.tm_isdst = -1;
    const std::time_t first = std::mktime(&morning);
    std::tm evening = morning;
    evening.tm_hour = 15;
    const std::time_t second = std::mktime(&evening);
    EXPECT_EQ(VoiceFileNames::Stamp(first), "20240709030705");
    EXPECT_EQ(VoiceFileNames::Stamp(first), VoiceFileNames::Stamp(second));
    const std::string folder = world.root().str() + "/names";
    const std::string a = VoiceFileNames::NewPath(folder, first);
    const std::string b = VoiceFileNames::NewPath(folder, second);  // a is not written yet: still taken
    EXPECT_EQ(a, folder + "/20240709030705.silk");
    EXPECT_EQ(b, folder + "/20240709030705_1.silk");
    std::filesystem::remove(folder + "/20240709030705_2.silk");
    std::ofstream(folder + "/20240709030705_2.silk") << "an earlier run's file";
    EXPECT_EQ(VoiceFileNames::NewPath(folder, first), folder + "/20240709030705_3.silk");
}

TEST(SimulationIMSDK, AcceptsEverythingAndAnswersOnlyInit) {
    engine::testing::World world;
    lua::State state;
    state.OpenLibs();
    lua::BindingRegistry::BindAll(state);
    state.Start();
    state.DoString(R"(
        events = {}
        local sdk = IMSDKHelper.CreateIMSDK()
        local function note(...) events[#events + 1] = table.concat({tostring(select(1, ...)), tostring(select(2, ...))}, ",") end
        sdk:SetLuaCallback(note, note, note, note)
        sdk:Init("x", "y", note)
        sdk:ApplyPTTAuthbuffer("not a number", "r", "o", "k")
        sdk:StartRecording() sdk:StopRecording() sdk:UploadRecordedFile("a") sdk:DownloadRecordedFile("b")
        sdk:PlayRecordedFile("c") sdk:Poll()
        duration, mic, speaker = sdk:GetVoiceFileDuration("a"), sdk:GetMicVolume(), sdk:GetSpeakerVolume()
    )");
    EXPECT_EQ(lua::testing::Eval(state, "return #events").AsNumber(), 1);
    EXPECT_EQ(lua::testing::Eval(state, "return events[1]").AsString(), "true,初始化完成");
    EXPECT_EQ(lua::testing::Eval(state, "return duration + mic + speaker").AsNumber(), 200);
}

}  // namespace
