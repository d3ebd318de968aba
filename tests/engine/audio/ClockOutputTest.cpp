// The headless output: a thread mixing on the real clock, and the WAV file of what it mixed.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavWriter.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/World.h"
#include "tests/engine/audio/AudioTesting.h"

namespace {

using engine::AudioMixer;
using engine::AudioSettings;
using engine::AudioSource;

TEST(ClockOutput, TheWavFileHoldsEachPlayAtItsTimeLengthAndLevel) {
    engine::testing::TempDir dir;
    const std::string wavPath = (dir.path() / "out.wav").string();
    audiotest::ScopedAudioOutput output(AudioSettings{AudioSettings::Output::Clock, wavPath});
    const auto started = std::chrono::steady_clock::now();
    double secondAt = 0;
    {
        engine::testing::World world;
        auto& first = world.engine().CreateGameObject("First").AddComponent<AudioSource>();
        first.SetClip(&world.engine().AddAsset(audiotest::Level(0.5f, 4800)));  // 0.1 s
        first.SetVolume(0.5f);
        auto& second = world.engine().CreateGameObject("Second").AddComponent<AudioSource>();
        second.SetClip(&world.engine().AddAsset(audiotest::Level(0.8f, 9600)));  // 0.2 s
        ASSERT_STREQ(AudioMixer::Of(world.engine()).output()->Kind(), "clock");
        first.Play();
        ASSERT_TRUE(world.RunUntilWithin([&] { return !first.isPlaying(); }, 10));
        EXPECT_FALSE(std::filesystem::exists(wavPath)) << "the file gets its name when it is whole";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        secondAt = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        second.Play();
        ASSERT_TRUE(world.RunUntilWithin([&] { return !second.isPlaying(); }, 10));
    }
    const audiotest::Wav wav = audiotest::ReadWav(wavPath);
    EXPECT_EQ(wav.format, 3);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.frequency, AudioMixer::kFrequency);
    const std::int64_t firstAt = audiotest::FirstFrameAt(wav, 0.25f);
    ASSERT_GE(firstAt, 0);
    EXPECT_EQ(audiotest::FramesAt(wav, 0.25f), 4800);
    const std::int64_t secondFrame = audiotest::FirstFrameAt(wav, 0.8f);
    ASSERT_GT(secondFrame, firstAt + 4800) << "the second play comes after the first one ended";
    EXPECT_EQ(audiotest::FramesAt(wav, 0.8f), 9600);
    // Where the second play sits in the file is where it was played on the real clock, within the
    // blocks the output mixes ahead and the time the test took to make its world.
    EXPECT_NEAR(static_cast<double>(secondFrame) / AudioMixer::kFrequency, secondAt, 0.1);
}

TEST(ClockOutput, PlaysFromTheMainThreadWhileTheOutputMixes) {
    audiotest::ScopedAudioOutput output(AudioSettings::Output::Clock);
    engine::testing::World world;
    auto& clip = world.engine().AddAsset(audiotest::Level(0.1f, 64));
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 16; ++i) sources.push_back(&world.engine().CreateGameObject("S").AddComponent<AudioSource>());
    for (auto* s : sources) s->SetClip(&clip);
    const auto mixed = AudioMixer::Of(world.engine()).RenderedFrames();
    for (int round = 0; round < 2000; ++round) {
        AudioSource& s = *sources[round % sources.size()];
        switch (round % 4) {
            case 0: s.Play(); break;
            case 1: s.Pause(); break;
            case 2: s.UnPause(); break;
            default: s.Stop(); break;
        }
        (void)s.isPlaying();
        (void)s.time();
        if (round % 100 == 0) world.RunFrame();
    }
    ASSERT_TRUE(world.RunUntilWithin([&] { return AudioMixer::Of(world.engine()).RenderedFrames() > mixed + 4096; }, 10));
    for (auto* s : sources) s->Play();
    ASSERT_TRUE(world.RunUntilWithin([&] {
        for (auto* s : sources)
            if (s->isPlaying()) return false;
        return true;
    }, 10));
}

TEST(ClockOutput, AFileThatCannotBeWrittenIsAnError) {
    EXPECT_THROW(engine::WavWriter("/nonexistent-folder/out.wav", 2, 48000), std::runtime_error);
}

}  // namespace
