// WAV files: PCM and float samples are read; any other format tag is refused before a decoder sees it.

#include <gtest/gtest.h>

#include <sndfile.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/AudioDecoder.h"
#include "tests/engine/image/MediaFiles.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The offset of the "fmt " chunk's format tag.
std::size_t FormatTagAt(const Bytes& wav) {
    for (std::size_t at = 12; at + 8 <= wav.size();) {
        const std::uint32_t size = wav[at + 4] | wav[at + 5] << 8 | wav[at + 6] << 16 | wav[at + 7] << 24;
        if (std::memcmp(wav.data() + at, "fmt ", 4) == 0) return at + 8;
        at += 8 + size + (size & 1);
    }
    throw std::runtime_error("no fmt chunk");
}

// A PCM file whose tag says another format (the rest left as it is).
Bytes Retagged(unsigned tag, bool extensible = false) {
    Bytes wav = media::Sound(extensible ? SF_FORMAT_WAVEX | SF_FORMAT_PCM_16 : SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1,
                             8000, 0.1);
    const std::size_t at = FormatTagAt(wav) + (extensible ? 24 : 0);
    wav[at] = static_cast<std::uint8_t>(tag & 0xff);
    wav[at + 1] = static_cast<std::uint8_t>(tag >> 8);
    return wav;
}

TEST(AudioDecoder, WavIsReadOnlyWithPcmOrFloatSamples) {
    struct Case {
        const char* what;
        Bytes bytes;
        const char* refusal;  // nullptr: read
    };
    const std::vector<Case> cases = {
        {"PCM 16", media::Sound(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 22050, 0.2), nullptr},
        {"float", media::Sound(SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 8000, 0.2), nullptr},
        {"extensible PCM", media::Sound(SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 1, 8000, 0.2), nullptr},
        {"MPEG layer 3 tag", Retagged(0x55), "WAV sound in the format 0x0055"},
        {"IMA ADPCM", media::Sound(SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1, 8000, 0.2), "format 0x0011"},
        {"GSM 6.10", media::Sound(SF_FORMAT_WAV | SF_FORMAT_GSM610, 1, 8000, 0.2), "format 0x0031"},
        {"u-law", media::Sound(SF_FORMAT_WAV | SF_FORMAT_ULAW, 1, 8000, 0.2), "format 0x0007"},
        {"extensible with an MPEG sub-format", Retagged(0x55, true), "format 0x0055"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const auto info = engine::AudioDecoder::Read(c.bytes);
            EXPECT_EQ(c.refusal, nullptr) << "read";
            EXPECT_GT(info.frames, 0);
        } catch (const engine::AudioDecoder::DecodeError& e) {
            ASSERT_NE(c.refusal, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
        }
    }
}

}  // namespace
