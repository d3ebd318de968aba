#include "engine/image/RowProgress.h"

#include <chrono>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

void RowProgress::WaitFor(int rows) const {
    if (_rows.load(std::memory_order_acquire) >= rows) return;
    constexpr auto kSpin = std::chrono::microseconds(200);
    const auto until = std::chrono::steady_clock::now() + kSpin;
    for (int i = 1;; ++i) {
        if (_rows.load(std::memory_order_acquire) >= rows) return;
#if defined(__SSE2__)
        _mm_pause();
#endif
        if (i % 64 == 0 && std::chrono::steady_clock::now() >= until) break;
    }
    for (int seen = _rows.load(std::memory_order_acquire); seen < rows; seen = _rows.load(std::memory_order_acquire))
        _rows.wait(seen, std::memory_order_acquire);
}

}  // namespace engine
