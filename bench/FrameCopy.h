#pragma once
// The baseline the frame benchmarks compare with: a plain memcpy of an RGBA frame of the same size.
//
//   void BM_CopyFrame(benchmark::State& state) { bench::CopyFrame(state, 1920, 1080); }

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

inline void CopyFrame(benchmark::State& state, int width, int height) {
    std::vector<std::uint8_t> from(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 7),
        to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(from.size()));
}

}  // namespace bench
