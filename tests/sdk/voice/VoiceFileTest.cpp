// Voice files: what the writer compresses the reader gives back at its length, and the reader refuses
// damaged, oversized and foreign bytes without trusting anything they state.

#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/io/FileRead.h"
#include "engine/testing/TempDir.h"
#include "sdk/voice/Microphone.h"
#include "sdk/voice/VoiceFileReader.h"
#include "sdk/voice/VoiceFileWriter.h"

using namespace voice;

namespace {

double Rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

std::vector<std::uint8_t> Bytes(const std::filesystem::path& path) { return *engine::ReadFileBytes(path); }

class VoiceFileTest : public ::testing::Test {
protected:
    std::filesystem::path WriteVoice(double seconds, const std::string& name = "a.silk") {
        const auto path = dir.path() / name;
        const auto samples = Microphone::Capture({}, seconds, 1.0);
        EXPECT_TRUE(VoiceFileWriter::Write(path, samples, Microphone::kFrequency));
        return path;
    }
    engine::testing::TempDir dir;
};

TEST_F(VoiceFileTest, WrittenVoiceReadsBackAtItsLengthAndLoudness) {
    for (const double seconds : {1.0, 2.0, 7.5}) {
        const auto path = WriteVoice(seconds);
        const auto ms = VoiceFileReader::DurationMsOfFile(path);
        ASSERT_TRUE(ms) << seconds;
        EXPECT_NEAR(*ms, seconds * 1000, 25) << seconds;
        const auto voice = VoiceFileReader::DecodeFile(path);
        ASSERT_TRUE(voice);
        EXPECT_EQ(voice->channels, 1);
        EXPECT_EQ(voice->frequency, 48000);
        // Speech-tuned Opus keeps the voice's level within a few decibels.
        const double original = Rms(Microphone::GeneratedVoice(static_cast<std::size_t>(seconds * Microphone::kFrequency)));
        EXPECT_NEAR(Rms(voice->samples) / original, 1.0, 0.3) << seconds;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "a.silk.partial"));
}

TEST_F(VoiceFileTest, WriterLeavesAnExistingFileWhenItCannotWrite) {
    const auto path = WriteVoice(1.0);
    const auto before = Bytes(path);
    EXPECT_FALSE(VoiceFileWriter::Write(dir.path() / "missing-folder" / "b.silk", std::vector<float>(16000), 16000));
    EXPECT_FALSE(VoiceFileWriter::Write(path, std::vector<float>(16000), 1000));
    EXPECT_EQ(Bytes(path), before);
}

TEST_F(VoiceFileTest, DamagedOrForeignBytesAreRefused) {
    const auto good = Bytes(WriteVoice(2.0));
    std::vector<std::vector<std::uint8_t>> cases;
    cases.push_back({});
    cases.push_back(std::vector<std::uint8_t>(good.begin(), good.begin() + 30));  // the first page cut
    cases.push_back(std::vector<std::uint8_t>(5000, 0x4F));
    auto header = good;
    header[37] = 9;  // OpusHead's channel count: more than two channels unmapped
    cases.push_back(header);
    cases.push_back(std::vector<std::uint8_t>(VoiceFileReader::kMaxFileBytes + 1, 0));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_FALSE(VoiceFileReader::Decode(cases[i])) << "case " << i;
        EXPECT_FALSE(VoiceFileReader::DurationMs(cases[i])) << "case " << i;
    }
}

TEST_F(VoiceFileTest, EveryDamagedByteEitherDecodesWithinBoundsOrIsRefused) {
    const auto good = Bytes(WriteVoice(1.0));
    for (std::size_t at = 0; at < good.size(); at += 7) {
        auto bad = good;
        bad[at] ^= 0x5A;
        if (const auto voice = VoiceFileReader::Decode(bad)) {
            EXPECT_LE(voice->Seconds(), VoiceFileReader::kMaxSeconds);
            for (float s : voice->samples) ASSERT_TRUE(s >= -1.0f && s <= 1.0f);
        }
    }
}

TEST_F(VoiceFileTest, WavMicrophoneHearsTheFileThenSilence) {
    // 0.5 s of a 440 Hz tone at 44.1 kHz, stereo.
    const auto wav = dir.path() / "tone.wav";
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(wav.c_str(), SFM_WRITE, &info);
    ASSERT_TRUE(file);
    std::vector<float> frames;
    for (int i = 0; i < 22050; ++i) {
        const float s = 0.5f * static_cast<float>(std::sin(2 * M_PI * 440 * i / 44100.0));
        frames.push_back(s);
        frames.push_back(s);
    }
    sf_writef_float(file, frames.data(), 22050);
    sf_close(file);

    const auto heard = Microphone::Capture({true, wav.string()}, 1.0, 1.0);
    ASSERT_EQ(heard.size(), 16000u);
    const std::vector<float> first(heard.begin(), heard.begin() + 7900), rest(heard.begin() + 8100, heard.end());
    EXPECT_NEAR(Rms(first), 0.5 / std::sqrt(2.0), 0.02);
    EXPECT_EQ(Rms(rest), 0.0);
    // Twice the microphone volume, clipped.
    for (float s : Microphone::Capture({true, wav.string()}, 0.25, 3.0)) ASSERT_LE(std::fabs(s), 1.0f);
    // An unreadable file is silence.
    EXPECT_EQ(Rms(Microphone::Capture({true, (dir.path() / "none.wav").string()}, 0.5, 1.0)), 0.0);
}

}  // namespace
