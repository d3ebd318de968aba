// Audio sources on a mixer the test drives itself (a Manual output): what each play puts into the
// mix, how loud, for how long, and what pausing, stopping, looping and deactivating do to it.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/testing/World.h"
#include "tests/engine/audio/AudioTesting.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSettings;
using engine::AudioSource;

class AudioSourceTest : public ::testing::Test {
protected:
    audiotest::ScopedAudioOutput output{AudioSettings::Output::Manual};
    engine::testing::World world;
    AudioMixer& mixer = AudioMixer::Of(world.engine());

    AudioClip& Clip(float level, std::int64_t frames, int channels = 2, int frequency = AudioMixer::kFrequency) {
        return world.engine().AddAsset(audiotest::Level(level, frames, channels, frequency));
    }
    AudioSource& Source(AudioClip* clip, const char* name = "Speaker") {
        auto& source = world.engine().CreateGameObject(name).AddComponent<AudioSource>();
        source.SetClip(clip);
        return source;
    }
    // The left and right value of frame `f` of a mix.
    static std::pair<float, float> At(const std::vector<float>& mix, int f) { return {mix[2 * f], mix[2 * f + 1]}; }
};

TEST_F(AudioSourceTest, ClipsFromSamplesRefuseWhatIsNotASound) {
    struct Case {
        const char* what;
        std::vector<float> samples;
        int channels;
        int frequency;
    };
    const std::vector<Case> cases = {
        {"no channels", {0.1f, 0.2f}, 0, 8000},
        {"too many channels", std::vector<float>(9, 0.0f), 9, 8000},
        {"no rate", {0.1f}, 1, 0},
        {"rate too high", {0.1f}, 1, 400000},
        {"no frames", {}, 1, 8000},
        {"half a frame", {0.1f, 0.2f, 0.3f}, 2, 8000},
        {"not a number", {0.1f, std::nanf("")}, 1, 8000},
        {"infinite", {INFINITY}, 1, 8000},
    };
    for (const Case& c : cases)
        EXPECT_THROW(AudioClip::FromSamples(c.samples, c.channels, c.frequency), std::invalid_argument) << c.what;
    const auto clip = AudioClip::FromSamples(std::vector<float>(16000, 0.0f), 2, 8000, "voice");
    EXPECT_EQ(clip->samples(), 8000);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->name(), "voice");
}

TEST_F(AudioSourceTest, APlayMixesTheClipAtItsVolumeAndEndsAtItsLength) {
    AudioSource& source = Source(&Clip(0.5f, 1000));
    source.SetVolume(0.4f);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    const auto mix = audiotest::Mix(mixer, 1500);
    EXPECT_FLOAT_EQ(At(mix, 0).first, 0.2f);
    EXPECT_FLOAT_EQ(At(mix, 999).second, 0.2f);
    EXPECT_FLOAT_EQ(At(mix, 1000).first, 0.0f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourceTest, TimeFollowsWhatWasMixedAndPlayStartsAgainFromTheStart) {
    AudioSource& source = Source(&Clip(0.25f, AudioMixer::kFrequency));
    source.Play();
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    audiotest::Mix(mixer, AudioMixer::kFrequency / 4);
    EXPECT_NEAR(source.time(), 0.25f, 1e-6);
    source.Play();
    EXPECT_FLOAT_EQ(source.time(), 0.0f) << "before the mixer takes the new play";
    audiotest::Mix(mixer, AudioMixer::kFrequency / 10);
    EXPECT_NEAR(source.time(), 0.1f, 1e-6);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceUnPauseGoesOnStopEnds) {
    AudioSource& source = Source(&Clip(0.5f, 1000));
    source.Play();
    audiotest::Mix(mixer, 400);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    auto mix = audiotest::Mix(mixer, 5000);
    EXPECT_FLOAT_EQ(At(mix, 0).first, 0.0f);
    EXPECT_NEAR(source.time(), 400.0f / AudioMixer::kFrequency, 1e-7);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    mix = audiotest::Mix(mixer, 1000);
    EXPECT_FLOAT_EQ(At(mix, 599).first, 0.5f);
    EXPECT_FLOAT_EQ(At(mix, 600).first, 0.0f) << "the 600 frames left after the pause, no more";
    source.Play();
    audiotest::Mix(mixer, 10);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(source.isPaused());
    mix = audiotest::Mix(mixer, 10);
    EXPECT_FLOAT_EQ(At(mix, 0).first, 0.0f);
}

TEST_F(AudioSourceTest, ALoopGoesRoundUntilStoppedAndEndsWhenTheLoopIsTurnedOff) {
    AudioSource& source = Source(&Clip(0.5f, 100));
    source.SetLoop(true);
    source.Play();
    auto mix = audiotest::Mix(mixer, 1050);
    EXPECT_FLOAT_EQ(At(mix, 1049).first, 0.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 50.0f / AudioMixer::kFrequency, 1e-7);
    source.SetLoop(false);
    mix = audiotest::Mix(mixer, 100);
    EXPECT_FLOAT_EQ(At(mix, 49).first, 0.5f);
    EXPECT_FLOAT_EQ(At(mix, 50).first, 0.0f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, SourcesAddUpMonoGoesToBothSidesAndOtherRatesKeepTheirLength) {
    Source(&Clip(0.25f, 480, 1), "Mono").Play();
    Source(&Clip(0.125f, 240, 2, AudioMixer::kFrequency / 2), "Half rate").Play();
    const auto mix = audiotest::Mix(mixer, 600);
    EXPECT_FLOAT_EQ(At(mix, 0).first, 0.375f);
    EXPECT_FLOAT_EQ(At(mix, 0).second, 0.375f);
    EXPECT_FLOAT_EQ(At(mix, 479).first, 0.375f) << "240 frames at half the rate last 480 of the mix";
    EXPECT_FLOAT_EQ(At(mix, 480).first, 0.0f);
}

TEST_F(AudioSourceTest, TheMixIsKeptWithinFullScale) {
    for (int i = 0; i < 4; ++i) Source(&Clip(0.5f, 100)).Play();
    const auto mix = audiotest::Mix(mixer, 10);
    EXPECT_FLOAT_EQ(At(mix, 0).first, 1.0f);
}

TEST_F(AudioSourceTest, AnInactiveSourceIsStoppedAndSilentAndPlayOnAwakeStartsItOnActivation) {
    AudioSource& source = Source(&Clip(0.5f, 1000));
    source.Play();
    audiotest::Mix(mixer, 100);
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    auto mix = audiotest::Mix(mixer, 10);
    EXPECT_FLOAT_EQ(At(mix, 0).first, 0.0f);
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "an inactive source does not play";
    source.SetPlayOnAwake(false);
    source.gameObject().SetActive(true);
    EXPECT_FALSE(source.isPlaying());
    source.gameObject().SetActive(false);
    source.SetPlayOnAwake(true);
    source.gameObject().SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    mix = audiotest::Mix(mixer, 10);
    EXPECT_FLOAT_EQ(At(mix, 0).first, 0.5f);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndChangesWhatIsMixedNext) {
    AudioSource& source = Source(&Clip(0.5f, 1000));
    source.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    source.SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source.volume(), 0.0f);
    EXPECT_THROW(source.SetVolume(std::nanf("")), std::invalid_argument);
    source.SetVolume(1.0f);
    source.Play();
    audiotest::Mix(mixer, 10);
    source.SetVolume(0.5f);
    const auto mix = audiotest::Mix(mixer, 10);
    EXPECT_FLOAT_EQ(At(mix, 0).first, 0.25f);
}

TEST_F(AudioSourceTest, AClipDestroyedWhilePlayingSoundsToTheEndOfThatPlay) {
    AudioClip& clip = Clip(0.5f, 300);
    AudioSource& source = Source(&clip);
    source.Play();
    world.engine().DestroyImmediate(clip);
    EXPECT_EQ(source.clip(), nullptr);
    const auto mix = audiotest::Mix(mixer, 400);
    EXPECT_FLOAT_EQ(At(mix, 299).first, 0.5f);
    EXPECT_FLOAT_EQ(At(mix, 300).first, 0.0f);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayClipAtPointUsesATemporarySourceThatGoesAfterTheClip) {
    AudioClip& clip = Clip(0.5f, 480);
    AudioSource* source = AudioSource::PlayClipAtPoint(&clip, {3, 4, 0}, 0.5f);
    ASSERT_NE(source, nullptr);
    const engine::Handle<engine::GameObject> object(source->gameObject());
    EXPECT_FLOAT_EQ(object->transform().position().x, 3.0f);
    EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, {0, 0, 0}), nullptr);
    auto mix = audiotest::Mix(mixer, 10);
    EXPECT_FLOAT_EQ(At(mix, 0).first, 0.25f);
    world.RunFrames(3);
    EXPECT_TRUE(object) << "still playing";
    audiotest::Mix(mixer, 480);
    world.RunFrames(2);
    EXPECT_FALSE(object);
}

TEST_F(AudioSourceTest, ASourceGivesItsVoiceBackWhenDestroyed) {
    AudioClip& clip = Clip(0.5f, 100);
    for (int i = 0; i < AudioMixer::kMaxVoices + 10; ++i) {
        AudioSource& source = Source(&clip);
        source.Play();
        world.engine().DestroyImmediate(source.gameObject());
    }
    AudioSource& last = Source(&clip);
    last.Play();
    EXPECT_TRUE(last.isPlaying());
    const auto mix = audiotest::Mix(mixer, 10);
    EXPECT_FLOAT_EQ(At(mix, 0).first, 0.5f);
}

}  // namespace
