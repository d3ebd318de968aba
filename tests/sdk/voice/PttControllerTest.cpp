// The push-to-talk client against the development voice store on 127.0.0.1: recordings measured on a
// scripted clock and compressed for real, uploads and downloads over HTTP checked by the store,
// playback into a sink, and every event handed out only inside Poll.

#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/FileRead.h"
#include "engine/testing/TempDir.h"
#include "sdk/voice/AuthBuffer.h"
#include "sdk/voice/ITMGContext.h"
#include "sdk/voice/Microphone.h"
#include "sdk/voice/VoiceError.h"
#include "sdk/voice/VoiceFileReader.h"
#include "sdk/voice/VoiceFileWriter.h"
#include "tools/devserver/VoiceStore.h"

using namespace voice;

namespace {

constexpr std::int32_t kAppId = 1400000123;
constexpr const char* kKey = "dev-voice-key-0123456789abcdef";

std::int64_t WallNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A sink that keeps what it was given and finishes when told.
struct TestSink : PlaybackSink {
    std::vector<DecodedVoice> started;
    bool finished = false;
    bool paused = false;
    int stops = 0;
    bool Start(DecodedVoice voice) override {
        started.push_back(std::move(voice));
        finished = false;
        return true;
    }
    void Stop() override { ++stops; }
    void Pause() override { paused = true; }
    void Resume() override { paused = false; }
    bool Finished() override { return finished; }
};

struct Event {
    std::string kind;
    int code;
    std::string path;
    std::string fileId;
};

class PttControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        devserver::VoiceStoreOptions options;
        options.root = storeRoot.path();
        options.keys = {{kAppId, kKey}};
        store = std::make_unique<devserver::VoiceStore>(options);
        context.SetClock([this] { return now.load(); });
        context.SetServiceSettings({store->BaseUrl(), {}});
        context.SetLogLevel(LogLevel::None, LogLevel::None);
        ASSERT_EQ(context.Init(std::to_string(kAppId), "10001"), kOk);
        subscriptions.push_back(ptt.OnRecordFileComplete([this](int c, const std::string& p) { events.push_back({"record", c, p, {}}); }));
        subscriptions.push_back(ptt.OnUploadFileComplete(
            [this](int c, const std::string& p, const std::string& id) { events.push_back({"upload", c, p, id}); }));
        subscriptions.push_back(ptt.OnDownloadFileComplete(
            [this](int c, const std::string& p, const std::string& id) { events.push_back({"download", c, p, id}); }));
        subscriptions.push_back(ptt.OnPlayFileComplete([this](int c, const std::string& p) { events.push_back({"play", c, p, {}}); }));
    }
    void TearDown() override {
        subscriptions.clear();
        context.Uninit();
        context.SetClock(nullptr);
        context.SetPlaybackSink(nullptr);
        context.SetServiceSettings({});
        Microphone::SetProvider(nullptr);
    }

    void Authorise(const std::string& key = kKey, std::int64_t expiry = 0) {
        ASSERT_EQ(ptt.ApplyPTTAuthbuffer(AuthBuffer::Generate(kAppId, "room-8812", "10001", key,
                                                              expiry ? expiry : WallNow() + 600)),
                  kOk);
    }
    // Polls until `count` events have come (the worker's work is real).
    void PollFor(std::size_t count) {
        for (int i = 0; i < 2000 && events.size() < count; ++i) {
            context.WaitForWorker(0.01);
            context.Poll();
        }
        ASSERT_EQ(events.size(), count);
    }
    std::string Record(double seconds, const std::string& name) {
        const std::string path = (files.path() / name).string();
        EXPECT_EQ(ptt.StartRecording(path), kOk);
        now = now + seconds;
        EXPECT_EQ(ptt.StopRecording(), kOk);
        return path;
    }

    engine::testing::TempDir storeRoot, files;
    std::unique_ptr<devserver::VoiceStore> store;
    ITMGContext& context = ITMGContext::Instance();
    PttController& ptt = context.GetPTT();
    std::atomic<double> now{1000.0};
    std::vector<Event> events;
    std::vector<EventSubscription> subscriptions;
};

TEST_F(PttControllerTest, RecordingIsMeasuredFromStartToStopAndComesOnlyInsidePoll) {
    const std::string path = Record(2.0, "a.silk");
    ASSERT_TRUE(context.WaitForWorker(10));
    EXPECT_TRUE(events.empty());  // done, but not handed out yet
    PollFor(1);
    EXPECT_EQ(events[0].kind, "record");
    EXPECT_EQ(events[0].code, kOk);
    EXPECT_EQ(events[0].path, path);
    EXPECT_NEAR(ptt.GetVoiceFileDuration(path), 2000, 25);
}

TEST_F(PttControllerTest, RecordingLengthRules) {
    struct Case {
        const char* what;
        std::vector<std::pair<char, double>> steps;  // s start, p pause, r resume, x stop, w wait
        int code;
        double ms;
    };
    const Case cases[] = {
        {"under a second", {{'s', 0}, {'w', 0.9}, {'x', 0}}, kRecordTooShort, 0},
        {"pauses not counted", {{'s', 0}, {'w', 1}, {'p', 0}, {'w', 30}, {'r', 0}, {'w', 1.5}, {'x', 0}}, kOk, 2500},
        {"stops itself at 58 s", {{'s', 0}, {'w', 61}}, kOk, 58000},
    };
    int n = 0;
    for (const auto& c : cases) {
        events.clear();
        const std::string path = (files.path() / ("case" + std::to_string(n++) + ".silk")).string();
        for (const auto& [step, value] : c.steps) {
            int code = kOk;
            if (step == 's') code = ptt.StartRecording(path);
            if (step == 'p') code = ptt.PauseRecording();
            if (step == 'r') code = ptt.ResumeRecording();
            if (step == 'x') code = ptt.StopRecording();
            if (step == 'w') now = now + value;
            ASSERT_EQ(code, kOk) << c.what << " at " << step;
        }
        PollFor(1);
        EXPECT_EQ(events[0].code, c.code) << c.what;
        if (c.code == kOk) EXPECT_NEAR(ptt.GetVoiceFileDuration(path), c.ms, 25) << c.what;
        else EXPECT_FALSE(std::filesystem::exists(path)) << c.what;
    }
    EXPECT_EQ(ptt.StopRecording(), kNotRecording);  // the 58-second one stopped itself
}

TEST_F(PttControllerTest, ImmediateRefusalsAreReturnedWithNoEvent) {
    Microphone::SetProvider([] { return MicrophoneDevice{false, {}}; });
    EXPECT_EQ(ptt.StartRecording((files.path() / "x.silk").string()), kNoMicPermission);
    Microphone::SetProvider(nullptr);
    EXPECT_EQ(ptt.UploadRecordedFile((files.path() / "x.silk").string()), kNoAuthBuffer);
    EXPECT_EQ(ptt.ApplyPTTAuthbuffer("PTT1|1|room|1|1|00"), kInvalidArgument);
    EXPECT_EQ(ptt.ApplyPTTAuthbuffer(AuthBuffer::Generate(42, "room", "10001", kKey, WallNow() + 600)), kInvalidArgument);
    Authorise(kKey, WallNow() - 1);  // expired
    EXPECT_EQ(ptt.UploadRecordedFile((files.path() / "x.silk").string()), kNoAuthBuffer);
    Authorise();
    for (const std::string& id : std::vector<std::string>{"http://127.0.0.1:1/voice/1/abc", store->BaseUrl() + "/voice/1/../../etc",
                                 store->BaseUrl() + "/other/1/abc", "file:///etc/passwd"})
        EXPECT_EQ(ptt.DownloadRecordedFile(id, (files.path() / "d.silk").string()), kForeignFileId) << id;
    EXPECT_EQ(ptt.StartRecording(""), kInvalidArgument);
    context.Poll();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(context.Init("14x", "1"), kInvalidArgument);
    EXPECT_EQ(ptt.StopRecording(), kNotRecording);
}

TEST_F(PttControllerTest, UploadedMessageDownloadsByteForByteFromTheStore) {
    Authorise();
    const std::string path = Record(2.0, "sent.silk");
    PollFor(1);
    ASSERT_EQ(ptt.UploadRecordedFile(path), kOk);
    PollFor(2);
    const Event upload = events[1];  // a copy: later events grow the vector
    ASSERT_EQ(upload.code, kOk);
    EXPECT_EQ(upload.path, path);
    EXPECT_EQ(upload.fileId.rfind(store->BaseUrl() + "/voice/1400000123/", 0), 0u) << upload.fileId;
    EXPECT_EQ(store->StoredCount(), 1u);

    const std::string received = (files.path() / "received.silk").string();
    ASSERT_EQ(ptt.DownloadRecordedFile(upload.fileId, received), kOk);
    PollFor(3);
    EXPECT_EQ(events[2].kind, "download");
    EXPECT_EQ(events[2].code, kOk);
    EXPECT_EQ(events[2].fileId, upload.fileId);
    EXPECT_EQ(engine::ReadFileBytes(received), engine::ReadFileBytes(path));
}

TEST_F(PttControllerTest, StoreRefusalsComeBackAsFailedTransfers) {
    const std::string path = Record(1.5, "sent.silk");
    PollFor(1);
    // A buffer signed with another key, then one for a message that is not there.
    Authorise("not-the-key");
    ASSERT_EQ(ptt.UploadRecordedFile(path), kOk);
    PollFor(2);
    EXPECT_EQ(events[1].code, kServiceRefused);
    Authorise();
    const std::string missing = store->BaseUrl() + "/voice/1400000123/0123456789abcdef0123456789abcdef";
    ASSERT_EQ(ptt.DownloadRecordedFile(missing, (files.path() / "d.silk").string()), kOk);
    PollFor(3);
    EXPECT_EQ(events[2].code, kServiceRefused);
    EXPECT_FALSE(std::filesystem::exists(files.path() / "d.silk"));
    // Not a voice file: refused before anything is sent.
    files.Write("text.silk", "hello");
    ASSERT_EQ(ptt.UploadRecordedFile((files.path() / "text.silk").string()), kOk);
    PollFor(4);
    EXPECT_EQ(events[3].code, kFileUnreadable);
    EXPECT_EQ(store->Refusals(), (std::vector<int>{403, 404}));
    // The store is gone.
    store->Stop();
    ASSERT_EQ(ptt.UploadRecordedFile(path), kOk);
    PollFor(5);
    EXPECT_EQ(events[4].code, kServiceUnreachable);
}

TEST_F(PttControllerTest, PlaybackEndsWithTheMessageOnTheSink) {
    auto sink = std::make_shared<TestSink>();
    context.SetPlaybackSink(sink);
    const std::string path = Record(2.0, "p.silk");
    PollFor(1);
    ASSERT_EQ(ptt.SetSpeakerVolume(50), kOk);
    ASSERT_EQ(ptt.PlayRecordedFile(path), kOk);
    for (int i = 0; i < 500 && sink->started.empty(); ++i) {
        context.WaitForWorker(0.01);
        context.Poll();
    }
    ASSERT_EQ(sink->started.size(), 1u);
    EXPECT_NEAR(sink->started[0].Seconds(), 2.0, 0.03);
    const auto full = VoiceFileReader::DecodeFile(path);
    ASSERT_TRUE(full);
    EXPECT_FLOAT_EQ(sink->started[0].samples[4800], full->samples[4800] * 0.5f);
    context.Poll();
    EXPECT_EQ(events.size(), 1u);  // still playing
    context.Pause();
    EXPECT_TRUE(sink->paused);
    context.Resume();
    sink->finished = true;
    PollFor(2);
    EXPECT_EQ(events[1].kind, "play");
    EXPECT_EQ(events[1].code, kOk);

    // Stopped before its end; a file that is not a voice file.
    ASSERT_EQ(ptt.PlayRecordedFile(path), kOk);
    ASSERT_EQ(ptt.StopPlayFile(), kOk);
    PollFor(3);
    EXPECT_EQ(events[2].code, kPlayInterrupted);
    files.Write("bad.silk", "OggS but not really");
    ASSERT_EQ(ptt.PlayRecordedFile((files.path() / "bad.silk").string()), kOk);
    PollFor(4);
    EXPECT_EQ(events[3].code, kPlayBadFile);
    EXPECT_EQ(sink->started.size(), 1u);
}

TEST_F(PttControllerTest, WithoutASinkPlaybackKeepsTimeOnTheClock) {
    const std::string path = Record(2.0, "t.silk");
    PollFor(1);
    ASSERT_EQ(ptt.PlayRecordedFile(path), kOk);
    ASSERT_TRUE(context.WaitForWorker(10));
    context.Poll();  // started
    now = now + 1.5;
    context.Poll();
    EXPECT_EQ(events.size(), 1u);
    now = now + 0.6;
    PollFor(2);
    EXPECT_EQ(events[1].code, kOk);
}

TEST_F(PttControllerTest, AThrowingHandlerDoesNotDropTheOtherEvents) {
    int calls = 0;
    auto thrower = ptt.OnRecordFileComplete([&calls](int, const std::string&) {
        if (++calls == 1) throw std::runtime_error("a script error");
    });
    ptt.StartRecording((files.path() / "1.silk").string());
    now = now + 0.2;
    ptt.StopRecording();
    ptt.StartRecording((files.path() / "2.silk").string());
    now = now + 0.3;
    ptt.StopRecording();
    EXPECT_THROW(context.Poll(), std::runtime_error);
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].path, (files.path() / "2.silk").string());
    context.Poll();
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(PttControllerTest, UninitDropsWorkAndASecondInitChangesNothing) {
    EXPECT_EQ(context.Init(std::to_string(kAppId), "10001"), kOk);
    Record(0.5, "short.silk");
    ASSERT_EQ(context.Uninit(), kOk);
    EXPECT_EQ(ptt.StartRecording((files.path() / "z.silk").string()), kNotInitialised);
    ASSERT_EQ(context.Init(std::to_string(kAppId), "10001"), kOk);
    context.Poll();
    EXPECT_TRUE(events.empty());
}

TEST_F(PttControllerTest, StoreRefusesWhatIsNotAuthorisedOrNotVoice) {
    httplib::Client client("127.0.0.1", store->Port());
    const std::string good = "PTT " + AuthBuffer::Generate(kAppId, "r", "1", kKey, WallNow() + 60);
    const std::string forged = "PTT " + AuthBuffer::Generate(kAppId, "r", "1", "other", WallNow() + 60);
    const std::string stale = "PTT " + AuthBuffer::Generate(kAppId, "r", "1", kKey, WallNow() - 5);
    const std::string otherApp = "PTT " + AuthBuffer::Generate(7, "r", "1", kKey, WallNow() + 60);
    const std::string voice = [&] {
        const auto path = files.path() / "v.silk";
        VoiceFileWriter::Write(path, Microphone::GeneratedVoice(16000), 16000);
        const auto bytes = *engine::ReadFileBytes(path);
        return std::string(bytes.begin(), bytes.end());
    }();
    struct Case {
        std::string auth, body;
        int status;
    };
    const Case cases[] = {
        {"", voice, 401},       {"PTT nonsense", voice, 401}, {forged, voice, 403}, {stale, voice, 403},
        {otherApp, voice, 403}, {good, "not a voice", 415},    {good, voice, 201},
    };
    for (const auto& c : cases) {
        httplib::Headers headers;
        if (!c.auth.empty()) headers.emplace("Authorization", c.auth);
        const auto result = client.Post("/voice/1400000123", headers, c.body, "application/octet-stream");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status) << c.auth;
    }
    EXPECT_EQ(store->StoredCount(), 1u);
}

}  // namespace
