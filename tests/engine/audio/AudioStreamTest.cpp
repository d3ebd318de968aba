// Clips longer than AudioClip::kStreamSeconds are kept as their file and decoded while they play, on
// the decoding thread: what they put into the mix is the file's samples in order, from the start at
// each Play, round again while looping, and the memory of a long one stays that of its rings.

#include <gtest/gtest.h>

#include <sndfile.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/World.h"
#include "tests/engine/audio/AudioTesting.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSettings;
using engine::AudioSource;

// Frame i of the test sounds: never 0, so that silence in a mix is told apart from the sound.
float Value(std::int64_t i) { return 0.1f + 0.4f * static_cast<float>(i % 1000) / 1000.0f; }

// A mono sound of `frames` frames of Value at `rate`, written a block at a time (`format` a
// libsndfile WAV format).
void WriteSound(const std::string& path, std::int64_t frames, int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT,
                int rate = AudioMixer::kFrequency) {
    SF_INFO info{};
    info.channels = 1;
    info.samplerate = rate;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<float> block(65536);
    for (std::int64_t at = 0; at < frames; at += static_cast<std::int64_t>(block.size())) {
        const std::int64_t n = std::min<std::int64_t>(frames - at, static_cast<std::int64_t>(block.size()));
        for (std::int64_t i = 0; i < n; ++i) block[static_cast<std::size_t>(i)] = Value(at + i);
        sf_writef_float(file, block.data(), n);
    }
    sf_close(file);
}

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

class AudioStreamTest : public ::testing::Test {
protected:
    audiotest::ScopedAudioOutput output{AudioSettings::Output::Manual};
    engine::testing::World world;
    AudioMixer& mixer = AudioMixer::Of(world.engine());
    engine::testing::TempDir dir;
    const std::int64_t kFrames = static_cast<std::int64_t>((AudioClip::kStreamSeconds + 0.5) * AudioMixer::kFrequency);

    AudioSource& Source(AudioClip& clip) {
        auto& source = world.engine().CreateGameObject("Speaker").AddComponent<AudioSource>();
        source.SetClip(&clip);
        return source;
    }
    // The first channel of what the mixer plays until `frames` sounding frames came out or the play
    // ended, mixed faster than real time; the frames in which the decoding thread had not caught up
    // are silent and left out.
    std::vector<float> Played(AudioSource& source, std::int64_t frames) {
        std::vector<float> played;
        for (int block = 0; static_cast<std::int64_t>(played.size()) < frames && block < 100000; ++block) {
            const int n = static_cast<int>(std::min<std::int64_t>(4096, frames - static_cast<std::int64_t>(played.size())));
            const std::vector<float> mix = audiotest::Mix(mixer, n);
            for (int f = 0; f < n; ++f)
                if (mix[2 * f] != 0.0f) played.push_back(mix[2 * f]);
            if (!source.isPlaying()) break;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return played;
    }
    // Whether `played` is the sound's frames from `first` on, at `volume`.
    static ::testing::AssertionResult IsSound(const std::vector<float>& played, std::int64_t first, float volume = 1.0f) {
        for (std::size_t i = 0; i < played.size(); ++i)
            if (played[i] != Value(first + static_cast<std::int64_t>(i)) * volume)
                return ::testing::AssertionFailure() << "frame " << i << " is " << played[i] << ", not "
                                                      << Value(first + static_cast<std::int64_t>(i)) * volume;
        return ::testing::AssertionSuccess();
    }
};

TEST_F(AudioStreamTest, OnlyClipsLongerThanTheThresholdAreStreamedFromMemoryOrFromTheirFile) {
    const std::string shortPath = (dir.path() / "short.wav").string(), longPath = (dir.path() / "long.wav").string();
    WriteSound(shortPath, static_cast<std::int64_t>((AudioClip::kStreamSeconds - 0.5) * AudioMixer::kFrequency));
    WriteSound(longPath, kFrames);
    const auto shortClip = AudioClip::FromFile(ReadAll(shortPath));
    EXPECT_FALSE(shortClip->streamed());
    EXPECT_NE(shortClip->data(), nullptr);
    for (const auto& clip : {AudioClip::FromFile(ReadAll(longPath)), AudioClip::FromPath(longPath)}) {
        EXPECT_TRUE(clip->streamed());
        EXPECT_EQ(clip->data(), nullptr);
        EXPECT_EQ(clip->samples(), kFrames);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(AudioClip::kStreamSeconds + 0.5));
    }
    // A long file is checked whole, as a short one is: one cut short of its header's length is refused.
    std::vector<std::uint8_t> cut = ReadAll(longPath);
    cut.resize(cut.size() - 4000);
    EXPECT_THROW(AudioClip::FromFile(cut), engine::AudioDecoder::DecodeError);
    EXPECT_THROW(AudioClip::FromPath((dir.path() / "none.wav").string()), std::runtime_error);
}

TEST_F(AudioStreamTest, AStreamedPlayIsTheFileInOrderToItsEndAtItsVolume) {
    const std::string path = (dir.path() / "long.wav").string();
    WriteSound(path, kFrames);
    for (bool fromPath : {false, true}) {
        SCOPED_TRACE(fromPath ? "from the file" : "from memory");
        AudioClip& clip = world.engine().AddAsset(fromPath ? AudioClip::FromPath(path) : AudioClip::FromFile(ReadAll(path)));
        AudioSource& source = Source(clip);
        source.SetVolume(0.5f);
        source.Play();
        const std::vector<float> played = Played(source, kFrames + 10000);
        EXPECT_EQ(static_cast<std::int64_t>(played.size()), kFrames);
        EXPECT_TRUE(IsSound(played, 0, 0.5f));
        EXPECT_FALSE(source.isPlaying());
        EXPECT_EQ(source.time(), 0.0f);
        world.engine().Destroy(source.gameObject());
        world.RunFrame();
    }
}

TEST_F(AudioStreamTest, PlayStartsTheFileAgainAndALoopGoesRoundUntilTurnedOff) {
    const std::string path = (dir.path() / "long.wav").string();
    WriteSound(path, kFrames);
    AudioClip& clip = world.engine().AddAsset(AudioClip::FromPath(path));
    AudioSource& source = Source(clip);
    source.Play();
    EXPECT_TRUE(IsSound(Played(source, 100000), 0));
    EXPECT_NEAR(source.time(), 100000.0f / AudioMixer::kFrequency, 0.01f);
    source.Play();
    EXPECT_TRUE(IsSound(Played(source, 50000), 0)) << "a second Play starts from the first frame";

    source.Stop();
    EXPECT_TRUE(audiotest::Mix(mixer, 4096) == std::vector<float>(8192, 0.0f)) << "stopped";
    source.SetLoop(true);
    source.Play();
    std::vector<float> played = Played(source, kFrames + 30000);
    ASSERT_EQ(static_cast<std::int64_t>(played.size()), kFrames + 30000);
    EXPECT_TRUE(IsSound({played.begin(), played.begin() + kFrames}, 0));
    EXPECT_TRUE(IsSound({played.begin() + kFrames, played.end()}, 0)) << "round again from the start";
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 30000.0f / AudioMixer::kFrequency, 0.01f);

    // Off: the pass that plays now is the last.
    source.SetLoop(false);
    played = Played(source, 2 * kFrames);
    EXPECT_EQ(static_cast<std::int64_t>(played.size()), kFrames - 30000);
    EXPECT_TRUE(IsSound(played, 30000));
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioStreamTest, PauseHoldsAStreamedPlaysPlace) {
    const std::string path = (dir.path() / "long.wav").string();
    WriteSound(path, kFrames);
    AudioClip& clip = world.engine().AddAsset(AudioClip::FromPath(path));
    AudioSource& source = Source(clip);
    source.Play();
    EXPECT_TRUE(IsSound(Played(source, 20000), 0));
    source.Pause();
    EXPECT_TRUE(audiotest::Mix(mixer, 4096) == std::vector<float>(8192, 0.0f)) << "paused";
    EXPECT_TRUE(source.isPaused());
    source.UnPause();
    EXPECT_TRUE(IsSound(Played(source, 20000), 20000));
}

TEST_F(AudioStreamTest, AFileThatWentBadSinceItWasLoadedDoesNotPlay) {
    const std::string path = (dir.path() / "long.wav").string();
    WriteSound(path, kFrames);
    AudioClip& clip = world.engine().AddAsset(AudioClip::FromPath(path));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "RIFF....WAVE not a sound any more";
    AudioSource& source = Source(clip);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(audiotest::Mix(mixer, 4096) == std::vector<float>(8192, 0.0f));
    std::filesystem::remove(path);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    world.RunFrame();
}

// Twenty minutes of 16-bit sound on disk (about 115 MB): decoded whole it would take 230 MB.
TEST_F(AudioStreamTest, ALongFilePlaysWithTheMemoryOfItsRingsOnly) {
    const std::string path = (dir.path() / "twenty-minutes.wav").string();
    const std::int64_t frames = std::int64_t{20} * 60 * AudioMixer::kFrequency;
    WriteSound(path, frames, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const std::int64_t before = ResidentBytes();
    AudioClip& clip = world.engine().AddAsset(AudioClip::FromPath(path));
    ASSERT_TRUE(clip.streamed());
    EXPECT_EQ(clip.samples(), frames);
    AudioSource& source = Source(clip);
    source.Play();
    const std::vector<float> played = Played(source, 10 * AudioMixer::kFrequency);
    EXPECT_EQ(played.size(), 10u * AudioMixer::kFrequency);
    for (std::size_t i = 0; i < played.size(); i += 997)
        ASSERT_NEAR(played[i], Value(static_cast<std::int64_t>(i)), 1.0f / 32768) << "frame " << i;
    const std::int64_t grown = ResidentBytes() - before;
    // The address sanitizer keeps freed blocks in quarantine and pads every allocation: a wider bound,
    // still far below the 230 MB a decoded copy would take.
#if defined(__SANITIZE_ADDRESS__)
    constexpr std::int64_t kBound = std::int64_t{64} << 20;
#else
    constexpr std::int64_t kBound = std::int64_t{16} << 20;
#endif
    EXPECT_LT(grown, kBound) << "resident memory grew by " << grown / 1024 << " KiB";
}

}  // namespace
