// The audio pool over real bundles with real clips, playing on the mixer's clock output: which sources
// it makes and reuses, what its volume rules give, and when each play's end wait calls back.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "media/AudioPoolManager.h"
#include "runtime/Function.h"
#include "tests/engine/audio/AudioTesting.h"
#include "tests/script/ResourceManagerFixture.h"

namespace {

using thistle::testing::AssetFile;

// A WAV file of `seconds` at a steady `level`, stereo at the mixer's rate.
std::vector<std::uint8_t> LevelWav(float level, double seconds) {
    engine::testing::TempDir dir;
    const std::string path = (dir.path() / "clip.wav").string();
    {
        engine::WavWriter wav(path, 2, engine::AudioMixer::kFrequency);
        const auto frames = static_cast<std::int64_t>(seconds * engine::AudioMixer::kFrequency);
        const std::vector<float> samples(static_cast<std::size_t>(frames) * 2, level);
        wav.Append(samples.data(), frames);
    }
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

AssetFile Clip(const std::string& name, float level, double seconds) { return {name, "audio", LevelWav(level, seconds)}; }

class AudioPoolManagerTest : public thistle::testing::ResourceManagerFixture {
protected:
    void SetUp() override {
        WriteBundle("sound/effects.abpack", {Clip("click", 0.5f, 0.1), Clip("bell", 0.25f, 0.1), Clip("long", 0.1f, 0.6)});
        WriteBundle("sound/other.abpack", {Clip("click", 0.75f, 0.1)});
        WriteBundle("sound/bgm.abpack", {Clip("hall", 0.2f, 0.3), Clip("game", 0.3f, 0.3), {"readme", "text", {'h', 'i'}}});
        WriteManifest({{"sound/effects.abpack", {}}, {"sound/other.abpack", {}}, {"sound/bgm.abpack", {}}});
        adjustSettings = [this](Thistlecombe::ResourceManagerSettings& s) {
            s.cleanAudioPool = [this] { Pool().CleanAudioSources(); };
        };
        Serve();
        InitializeHall();
    }

    AudioPoolManager& Pool() {
        if (!_pool) _pool = &services.Add<AudioPoolManager>(world->Host());
        return *_pool;
    }
    // A script function that counts its calls in the global `name`.
    lua::Function Counter(const std::string& name) {
        Lua().DoString(name + " = 0; function bump_" + name + "() " + name + " = " + name + " + 1 end");
        return *Lua().GetFunction("bump_" + name);
    }
    int Count(const std::string& name) { return static_cast<int>(Lua().DoString("return " + name)[0].AsNumber()); }
    bool HasLoadRequests(const std::string& path) { return Manager().HasLoadRequests(path); }
    std::vector<engine::AudioSource*> Named(const std::string& name) {
        std::vector<engine::AudioSource*> found;
        for (auto* s : Pool().soundSources())
            if (s->gameObject().name() == name) found.push_back(s);
        return found;
    }
    bool RunUntilReal(const std::function<bool()>& condition, double seconds = 5) {
        return world->RunUntilWithin(condition, seconds);
    }

    audiotest::ScopedAudioOutput output{engine::AudioSettings::Output::Clock};

private:
    AudioPoolManager* _pool = nullptr;
};

TEST_F(AudioPoolManagerTest, ThePoolRootIsAChildOfTheHostAtItsOrigin) {
    engine::GameObject* root = Pool().poolRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "AudioPool");
    EXPECT_EQ(root->transform().parent(), &world->Host().transform());
    EXPECT_FLOAT_EQ(root->transform().localScale.x, 1.0f);
}

TEST_F(AudioPoolManagerTest, AnEffectPlaysItsClipAndItsEndWaitFreesTheSourceThenCallsBack) {
    Pool().PlayOneShot("sound/effects.abpack", "click", true, 0.8f, Counter("done"));
    ASSERT_TRUE(RunUntilReal([&] { return Named("click").size() == 1; }));
    engine::AudioSource* source = Named("click")[0];
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    EXPECT_TRUE(source->gameObject().activeSelf());
    EXPECT_EQ(source->clip()->name(), "click");
    ASSERT_TRUE(RunUntilReal([&] { return Count("done") == 1; }));
    EXPECT_FALSE(source->gameObject().activeSelf());
    // The next play of the same clip reuses the source without a load.
    Pool().PlayOneShot("sound/effects.abpack", "click", true, 0.5f);
    EXPECT_TRUE(source->gameObject().activeSelf());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Pool().soundSources().size(), 1u);
}

TEST_F(AudioPoolManagerTest, TwoPlaysAtOnceMakeTwoSourcesAndLaterPlaysReuseTheFirst) {
    Pool().PlayOneShot("sound/effects.abpack", "click", true, 1.0f, Counter("a"));
    ASSERT_TRUE(RunUntilReal([&] { return Named("click").size() == 1; }));
    Pool().PlayOneShot("sound/effects.abpack", "click", true, 1.0f, Counter("b"));
    ASSERT_TRUE(RunUntilReal([&] { return Named("click").size() == 2; }));
    ASSERT_TRUE(RunUntilReal([&] { return Count("a") == 1 && Count("b") == 1; }));
    const auto sources = Named("click");
    Pool().PlayOneShot("sound/effects.abpack", "click", true, 1.0f);
    EXPECT_TRUE(sources[0]->gameObject().activeSelf());
    EXPECT_FALSE(sources[1]->gameObject().activeSelf());
}

TEST_F(AudioPoolManagerTest, TheEndWaitFollowsTheRealPlaybackWhateverTheTimeScale) {
    for (double scale : {0.0, 2.0}) {
        engine::Time::SetTimeScale(scale);
        const auto start = std::chrono::steady_clock::now();
        const std::uint64_t mixedBefore = engine::AudioMixer::Of(world->engine()).RenderedFrames();
        Pool().PlayOneShot("sound/effects.abpack", "long", true, 1.0f, Counter("done"));
        ASSERT_TRUE(RunUntilReal([&] { return Count("done") == 1; })) << "time scale " << scale;
        const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The output's frames, not the wall clock: the end is seen once the last block is mixed, which
        // the clock output does as that block starts to play, up to a block before the sound stops.
        const std::uint64_t mixed = engine::AudioMixer::Of(world->engine()).RenderedFrames() - mixedBefore;
        EXPECT_GE(mixed, static_cast<std::uint64_t>(0.6 * engine::AudioMixer::kFrequency))
            << "the whole clip was mixed at time scale " << scale;
        EXPECT_LT(waited, 2.0) << "time scale " << scale;
    }
    engine::Time::SetTimeScale(1.0);
}

TEST_F(AudioPoolManagerTest, AnEarlierPlaysWaitLeavesALaterPlayOnTheSameSourceAlone) {
    Pool().PlayOneShot("sound/effects.abpack", "long", true, 1.0f, Counter("first"));
    ASSERT_TRUE(RunUntilReal([&] { return Named("long").size() == 1; }));
    engine::AudioSource* source = Named("long")[0];
    Pool().StopSound("long");
    EXPECT_FALSE(source->gameObject().activeSelf());
    Pool().PlayOneShot("sound/effects.abpack", "long", true, 1.0f, Counter("second"));
    ASSERT_EQ(Named("long").size(), 1u) << "the stopped source is reused";
    ASSERT_TRUE(RunUntilReal([&] { return Count("first") == 1; }));
    EXPECT_TRUE(source->gameObject().activeSelf()) << "the first play's wait does not switch off the second play";
    EXPECT_TRUE(source->isPlaying());
    ASSERT_TRUE(RunUntilReal([&] { return Count("second") == 1; }));
    EXPECT_FALSE(source->gameObject().activeSelf());
}

TEST_F(AudioPoolManagerTest, APausedEffectKeepsItsSourceUntilItHasPlayedOut) {
    Pool().PlayOneShot("sound/effects.abpack", "click", true, 1.0f, Counter("done"));
    ASSERT_TRUE(RunUntilReal([&] { return Named("click").size() == 1; }));
    engine::AudioSource* source = Named("click")[0];
    Pool().PauseSound("click");
    EXPECT_TRUE(source->isPaused());
    RunUntilReal([] { return false; }, 0.4);  // longer than the clip and half a second more
    EXPECT_EQ(Count("done"), 0);
    EXPECT_TRUE(source->gameObject().activeSelf());
    Pool().RestartSound("click");
    EXPECT_TRUE(source->isPlaying());
    ASSERT_TRUE(RunUntilReal([&] { return Count("done") == 1; }));
    EXPECT_FALSE(source->gameObject().activeSelf());
}

TEST_F(AudioPoolManagerTest, SameNamedEffectsOfTwoBundlesKeepTheirOwnSourcesAndClips) {
    Pool().PlayOneShot("sound/effects.abpack", "click", true, 1.0f, Counter("a"));
    ASSERT_TRUE(RunUntilReal([&] { return Count("a") == 1; }));
    Pool().PlayOneShot("sound/other.abpack", "click", true, 1.0f, Counter("b"));
    ASSERT_TRUE(RunUntilReal([&] { return Named("click").size() == 2; }));
    const auto sources = Named("click");
    EXPECT_NE(sources[0]->clip(), sources[1]->clip());
    EXPECT_FALSE(sources[0]->gameObject().activeSelf()) << "the free source of the other bundle stays free";
    EXPECT_TRUE(sources[1]->isPlaying());
}

TEST_F(AudioPoolManagerTest, MusicIsOneSourceNamedAfterBundleAndClip) {
    Pool().PlayMusic("sound/bgm.abpack", "hall", true, 0.6f);
    ASSERT_TRUE(RunUntilReal([&] { return Pool().music() != nullptr; }));
    engine::AudioSource* music = Pool().music();
    EXPECT_EQ(music->gameObject().name(), "sound/bgm.abpack/hall");
    EXPECT_TRUE(music->loop());
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
    EXPECT_EQ(music->gameObject().transform().parent(), &Pool().poolRoot()->transform());
    ASSERT_TRUE(RunUntilReal([&] { return music->time() > 0.35f || (music->isPlaying() && music->time() < 0.1f && music->time() > 0); }));
    // The same music again: the volume only, no new start.
    RunUntilReal([&] { return music->time() > 0.1f; });
    const float before = music->time();
    Pool().PlayMusic("sound/bgm.abpack", "hall", true, 0.3f);
    EXPECT_FLOAT_EQ(music->volume(), 0.3f);
    EXPECT_GE(music->time(), before);
    // After StopMusic the same music starts again from its start, with no load.
    Pool().StopMusic();
    EXPECT_FALSE(music->gameObject().activeSelf());
    Pool().PlayMusic("sound/bgm.abpack", "hall", true, 0.3f);
    EXPECT_TRUE(music->gameObject().activeSelf());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(HasLoadRequests("sound/bgm.abpack"));
    // Other music is loaded into the same source.
    Pool().PlayMusic("sound/bgm.abpack", "game", true, 0.3f);
    ASSERT_TRUE(RunUntilReal([&] { return music->gameObject().name() == "sound/bgm.abpack/game"; }));
    EXPECT_EQ(Pool().music(), music);
    EXPECT_EQ(music->clip()->name(), "game");
}

TEST_F(AudioPoolManagerTest, OverlappingMusicRequestsLeaveOneSourceWithTheLatestMusic) {
    Pool().PlayMusic("sound/bgm.abpack", "hall", true, 0.6f);
    Pool().PlayMusic("sound/bgm.abpack", "game", true, 0.6f);
    ASSERT_TRUE(RunUntilReal([&] { return Pool().music() != nullptr; }));
    RunUntilReal([] { return false; }, 0.3);
    EXPECT_EQ(Pool().poolRoot()->transform().childCount(), 1) << "no second, orphaned music source";
    EXPECT_EQ(Pool().music()->gameObject().name(), "sound/bgm.abpack/game");
}

TEST_F(AudioPoolManagerTest, OfTwoMusicLoadsCompletingOutOfOrderTheLatestRequestWins) {
    server->SetFault("/hall/sound/other.abpack", devserver::Fault::StallAfter(0));
    Pool().PlayMusic("sound/other.abpack", "click", true, 0.6f);  // held back by the server
    Pool().PlayMusic("sound/bgm.abpack", "hall", true, 0.6f);     // asked later, arrives first
    ASSERT_TRUE(RunUntilReal([&] { return Pool().music() != nullptr; }));
    server->ReleaseStalls();
    ASSERT_TRUE(RunUntilReal([&] { return !HasLoadRequests("sound/other.abpack"); }, 10));
    world->RunFrames(3);
    ASSERT_NE(Pool().music(), nullptr);
    EXPECT_EQ(Pool().music()->gameObject().name(), "sound/bgm.abpack/hall");
}

TEST_F(AudioPoolManagerTest, VolumeRulesOfTheMuteAndTheSwitches) {
    Pool().PlayMusic("sound/bgm.abpack", "hall", true, 0.6f);
    Pool().PlayOneShot("sound/effects.abpack", "long", true, 0.7f);
    ASSERT_TRUE(RunUntilReal([&] { return Pool().music() && Named("long").size() == 1; }));
    engine::AudioSource* effect = Named("long")[0];
    Pool().OnSoundSilence();
    EXPECT_TRUE(Pool().isSilence());
    EXPECT_FLOAT_EQ(Pool().music()->volume(), 0.0f);
    EXPECT_FLOAT_EQ(effect->volume(), 0.0f);
    Pool().SetMusicVolume(true, 0.8f);
    EXPECT_FLOAT_EQ(Pool().music()->volume(), 0.0f) << "muted until OnSoundOpen";
    Pool().OnSoundOpen(false, 0.8f, true, 0.5f);
    EXPECT_FALSE(Pool().isSilence());
    EXPECT_FLOAT_EQ(Pool().music()->volume(), 0.0f);
    EXPECT_FLOAT_EQ(effect->volume(), 0.5f);
    Pool().SetSoundVolume(false, 0.9f);
    EXPECT_FLOAT_EQ(effect->volume(), 0.0f);
    Pool().SetSoundVolume(true, 0.9f);
    EXPECT_FLOAT_EQ(effect->volume(), 0.9f);
}

TEST_F(AudioPoolManagerTest, AnEffectWhileMutedPlaysSilentlyAndStillCallsBack) {
    Pool().OnSoundSilence();
    Pool().PlayOneShot("sound/effects.abpack", "click", true, 0.7f, Counter("done"));
    ASSERT_TRUE(RunUntilReal([&] { return Named("click").size() == 1; }));
    EXPECT_FLOAT_EQ(Named("click")[0]->volume(), 0.0f);
    ASSERT_TRUE(RunUntilReal([&] { return Count("done") == 1; }));
}

TEST_F(AudioPoolManagerTest, EveryUnloadEmptiesThePoolAndWaitingEffectsStillCallBack) {
    Pool().PlayMusic("sound/bgm.abpack", "hall", true, 0.6f);
    Pool().PlayOneShot("sound/effects.abpack", "long", true, 0.7f, Counter("done"));
    ASSERT_TRUE(RunUntilReal([&] { return Pool().music() && Named("long").size() == 1; }));
    Pool().OnSoundSilence();
    Manager().UnloadAssetBundle("sound/other.abpack");
    EXPECT_TRUE(Pool().soundSources().empty());
    EXPECT_EQ(Pool().music(), nullptr);
    EXPECT_TRUE(Pool().isSilence());
    ASSERT_TRUE(RunUntilReal([&] { return Count("done") == 1; }));
    EXPECT_EQ(Pool().poolRoot()->transform().childCount(), 0);
}

TEST_F(AudioPoolManagerTest, WhatCannotPlayGivesAnErrorLineOrNothing) {
    Pool().PlayOneShot("sound/effects.abpack", "", true, 1.0f, Counter("empty"));
    EXPECT_FALSE(HasLoadRequests("sound/effects.abpack"));
    Pool().PlayOneShot("sound/effects.abpack", "nosuch", true, 1.0f, Counter("missing"));
    Pool().PlayMusic("sound/bgm.abpack", "readme", true, 1.0f);
    ASSERT_TRUE(RunUntilReal([&] { return !HasLoadRequests("sound/effects.abpack") && !HasLoadRequests("sound/bgm.abpack"); }));
    world->RunFrames(3);
    EXPECT_EQ(Count("missing"), 0);
    EXPECT_EQ(Count("empty"), 0);
    EXPECT_EQ(Pool().music(), nullptr);
    const auto lines = EngineLog(engine::LogType::Error);
    auto has = [&](const std::string& text) {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("sound/effects.abpack/nosuch arrived without its clip"));
    EXPECT_TRUE(has("sound/bgm.abpack/readme arrived without its clip")) << "a text asset is no clip";
    // A clip unloaded before its load completed: an error line, no fault.
    Pool().PlayOneShot("sound/effects.abpack", "bell", true, 1.0f, Counter("bell"));
    Manager().UnloadAssetBundle("sound/effects.abpack", true);
    ASSERT_TRUE(RunUntilReal([&] { return !HasLoadRequests("sound/effects.abpack"); }));
    world->RunFrames(3);
    EXPECT_EQ(Count("bell"), 0);
}

TEST_F(AudioPoolManagerTest, ScriptsPlayThroughTheAccessorWithOrWithoutAFunction) {
    Pool();
    Lua().DoString(R"(
        heard = 0
        local pool = Thistlecombe.LuaHelper.GetAudioPoolManager()
        pool:PlayOneShot("sound/effects.abpack", "bell", true, 0.5)
        pool:PlayOneShot("sound/effects.abpack", "click", true, 0.5, function() heard = heard + 1 end)
    )");
    ASSERT_TRUE(RunUntilReal([&] { return Count("heard") == 1; }));
    EXPECT_EQ(Named("bell").size(), 1u);
}

}  // namespace
