#include "sdk/voice/VoiceFileWriter.h"

#include <opus.h>
#include <opusenc.h>

#include <memory>
#include <system_error>

#include "engine/io/AtomicFile.h"

namespace voice {

namespace {

struct CommentsCloser {
    void operator()(OggOpusComments* comments) const { ope_comments_destroy(comments); }
};
struct EncoderCloser {
    void operator()(OggOpusEnc* encoder) const { ope_encoder_destroy(encoder); }
};

}  // namespace

bool VoiceFileWriter::Write(const std::filesystem::path& path, std::span<const float> samples, int frequency) {
    if (frequency < 8000 || frequency > 48000 || path.empty()) return false;
    const std::filesystem::path partial = path.string() + ".partial";
    std::error_code ec;
    bool written = false;
    {
        std::unique_ptr<OggOpusComments, CommentsCloser> comments(ope_comments_create());
        if (!comments) return false;
        int error = 0;
        std::unique_ptr<OggOpusEnc, EncoderCloser> encoder(
            ope_encoder_create_file(partial.c_str(), comments.get(), frequency, 1, 0, &error));
        if (!encoder || error != OPE_OK) {
            std::filesystem::remove(partial, ec);
            return false;
        }
        ope_encoder_ctl(encoder.get(), OPUS_SET_BITRATE(24000));
        ope_encoder_ctl(encoder.get(), OPUS_SET_SIGNAL(OPUS_SIGNAL_VOICE));
        ope_encoder_ctl(encoder.get(), OPUS_SET_COMPLEXITY(5));
        written = ope_encoder_write_float(encoder.get(), samples.data(), static_cast<int>(samples.size())) == OPE_OK &&
                  ope_encoder_drain(encoder.get()) == OPE_OK;
    }
    if (written) {
        try {
            engine::SyncFile(partial);
        } catch (const std::exception&) {
            written = false;
        }
    }
    if (written) std::filesystem::rename(partial, path, ec);
    if (!written || ec) {
        std::filesystem::remove(partial, ec);
        return false;
    }
    try {
        engine::SyncParentFolder(path);
    } catch (const std::exception&) {
    }
    return true;
}

}  // namespace voice
