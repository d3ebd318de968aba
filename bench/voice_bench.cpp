// The voice client's cost against the length of the message: compressing a 58-second recording (the
// longest there is) and decoding it for playback, each as a fraction of 58 seconds (the "ratio"
// counter; encoding must stay under 0.05 and decoding under 0.02 so that neither holds the worker up
// against what the user waits for).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include <unistd.h>

#include "sdk/voice/Microphone.h"
#include "sdk/voice/VoiceFileReader.h"
#include "sdk/voice/VoiceFileWriter.h"

namespace {

constexpr double kSeconds = 58.0;

std::filesystem::path BenchFile() {
    return std::filesystem::temp_directory_path() / ("voice_bench_" + std::to_string(::getpid()) + ".silk");
}

void BM_Encode58Seconds(benchmark::State& state) {
    const auto samples = voice::Microphone::Capture({}, kSeconds, 1.0);
    const auto path = BenchFile();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!voice::VoiceFileWriter::Write(path, samples, voice::Microphone::kFrequency)) state.SkipWithError("write failed");
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double ratio = total / static_cast<double>(state.iterations()) / kSeconds;
    state.counters["ratio"] = ratio;
    std::printf("encoding 58 s of voice: %.4f of its duration (limit 0.05)\n", ratio);
    std::filesystem::remove(path);
}

void BM_Decode58Seconds(benchmark::State& state) {
    const auto path = BenchFile();
    voice::VoiceFileWriter::Write(path, voice::Microphone::Capture({}, kSeconds, 1.0), voice::Microphone::kFrequency);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto decoded = voice::VoiceFileReader::DecodeFile(path);
        if (!decoded) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(decoded);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double ratio = total / static_cast<double>(state.iterations()) / kSeconds;
    state.counters["ratio"] = ratio;
    std::printf("decoding 58 s of voice for playback: %.4f of its duration (limit 0.02)\n", ratio);
    std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_Encode58Seconds)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Decode58Seconds)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
