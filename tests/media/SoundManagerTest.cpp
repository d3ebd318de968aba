// SoundManager over built-in sound resources: the music it keeps, its switches and its error lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/io/Preferences.h"
#include "engine/testing/World.h"
#include "media/SoundManager.h"
#include "tests/engine/audio/AudioTesting.h"

namespace {

using Thistlecombe::SoundManager;

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"bg", "bg2"}) {
            const auto path = std::filesystem::path(engine::Application::resourcesPath()) / "Sound" / (std::string(name) + ".wav");
            std::filesystem::create_directories(path.parent_path());
            engine::WavWriter wav(path.string(), 2, engine::AudioMixer::kFrequency);
            const std::vector<float> samples(9600, 0.1f);
            wav.Append(samples.data(), 4800);
        }
    }
    audiotest::ScopedAudioOutput output{engine::AudioSettings::Output::Manual};
    engine::testing::World world;
    std::vector<std::string> errors;
    engine::ScopedLogListener listener{[this](const engine::LogEntry& e) {
        if (e.type == engine::LogType::Error) errors.push_back(e.condition);
    }};
};

TEST_F(SoundManagerTest, MusicStartsUnlessThatVeryClipPlaysAndANamePartOfAnotherIsAnotherClip) {
    auto& go = world.engine().CreateGameObject("Sound");
    auto& source = go.AddComponent<engine::AudioSource>();
    auto& sound = go.AddComponent<SoundManager>();
    sound.PlayBacksound("Sound/bg2", true);
    ASSERT_NE(source.clip(), nullptr);
    EXPECT_EQ(source.clip()->name(), "Sound/bg2");
    EXPECT_TRUE(source.loop());
    EXPECT_TRUE(source.isPlaying());
    sound.PlayBacksound("Sound/bg", true);
    EXPECT_EQ(source.clip()->name(), "Sound/bg") << "a clip named within the other's name is another clip";
    sound.PlayBacksound("Sound/bg2", true);
    EXPECT_EQ(source.clip()->name(), "Sound/bg2");
    EXPECT_EQ(sound.LoadAudioClip("Sound/bg2"), source.clip()) << "loaded once, kept by path";
    EXPECT_EQ(sound.LoadAudioClip("Sound/none"), nullptr);
    sound.PlayBacksound("Sound/bg2", false);
    EXPECT_EQ(source.clip(), nullptr);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(errors.empty());
}

TEST_F(SoundManagerTest, WithoutAnAudioSourceTheMusicCallsGiveAnErrorLine) {
    auto& sound = world.engine().CreateGameObject("Bare").AddComponent<SoundManager>();
    EXPECT_NO_THROW(sound.PlayBacksound("Sound/bg", true));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Bare' has no audio source"), std::string::npos) << errors[0];
}

TEST_F(SoundManagerTest, TheTwoPreferencesSwitchMusicAndEffects) {
    auto& go = world.engine().CreateGameObject("Sound");
    go.AddComponent<engine::AudioSource>();
    auto& sound = go.AddComponent<SoundManager>();
    EXPECT_TRUE(sound.CanPlayBackSound());
    EXPECT_TRUE(sound.CanPlaySoundEffect());
    engine::PlayerPrefs::SetInt("Thistlecombe_BackSound", 0);
    engine::PlayerPrefs::SetInt("Thistlecombe_SoundEffect", 0);
    EXPECT_FALSE(sound.CanPlayBackSound());
    EXPECT_FALSE(sound.CanPlaySoundEffect());
    const auto before = world.engine().ObjectCount();
    sound.Play(sound.LoadAudioClip("Sound/bg"), {1, 2, 0});
    EXPECT_EQ(world.engine().ObjectCount(), before) << "no one-shot source while effects are off";
    engine::PlayerPrefs::SetInt("Thistlecombe_SoundEffect", 1);
    sound.Play(sound.LoadAudioClip("Sound/bg"), {1, 2, 0});
    EXPECT_EQ(world.engine().ObjectCount(), before + 1);
}

}  // namespace
