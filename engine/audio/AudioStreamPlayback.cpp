#include "engine/audio/AudioStreamPlayback.h"

#include <algorithm>
#include <exception>


namespace engine {

AudioStreamPlayback::AudioStreamPlayback(const AudioStream& stream, bool loop)
    : _reader(stream.Open()), _ring(static_cast<std::size_t>(kRingFrames) * stream.info().channels),
      _channels(stream.info().channels), _frequency(stream.info().frequency), _clipFrames(stream.info().frames), _loop(loop) {
    Fill(kFirstBlockFrames);
}

void AudioStreamPlayback::Fill(std::int64_t most) {
    if (_failed) return;
    try {
        while (most > 0 && !released()) {
            const std::uint64_t w = written.load(std::memory_order_relaxed);
            const std::uint64_t free = kRingFrames - (w - read.load(std::memory_order_acquire));
            if (free == 0) return;
            if (_atEnd) {
                if (!_loop.load(std::memory_order_acquire)) {
                    finished.store(true, std::memory_order_release);
                    return;
                }
                // A pass that gave nothing would loop here for ever.
                if (_framesThisPass == 0) throw AudioDecoder::DecodeError("the sound has no frames any more");
                _reader->Rewind();
                _atEnd = false;
                _framesThisPass = 0;
                finished.store(false, std::memory_order_release);
            }
            const std::uint64_t offset = w & mask();
            const auto want = static_cast<std::int64_t>(std::min<std::uint64_t>({free, kRingFrames - offset, 4096,
                                                                                  static_cast<std::uint64_t>(most)}));
            const std::int64_t n = _reader->Read(_ring.data() + offset * _channels, want);
            if (n < want) _atEnd = true;
            if (n <= 0) continue;
            _framesThisPass += n;
            most -= n;
            written.store(w + static_cast<std::uint64_t>(n), std::memory_order_release);
        }
    } catch (const std::exception& e) {
        _failed = true;
        finished.store(true, std::memory_order_release);
        // Told on the main thread (TakeError): log listeners may run scripts.
        _error = e.what();
        _errorReady.store(true, std::memory_order_release);
    }
}

std::optional<std::string> AudioStreamPlayback::TakeError() {
    if (!_errorReady.exchange(false, std::memory_order_acq_rel)) return std::nullopt;
    return _error;
}

}  // namespace engine
