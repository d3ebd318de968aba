// The mixer: the cost of mixing 32 playing sources at 48 kHz stereo (ns per sample per source, and the
// share of one core that real-time mixing takes), against a plain sum of the same 32 buffers measured
// in the same run; and the time from Play to the play's first sample in the output.

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/testing/World.h"

namespace {

constexpr int kSources = 32;
constexpr int kBlock = 256;

std::vector<float> Tone(int frames, int channels, float level) {
    std::vector<float> samples(static_cast<std::size_t>(frames) * channels);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = level * static_cast<float>((i * 7919) % 200) / 200.0f;
    return samples;
}

struct Scene {
    explicit Scene(int frequency, int channels) {
        engine::AudioMixer::Configure({engine::AudioSettings::Output::Manual, {}});
        for (int i = 0; i < kSources; ++i) {
            auto& clip = world.engine().AddAsset(engine::AudioClip::FromSamples(Tone(frequency, channels, 0.02f), channels, frequency));
            auto& source = world.engine().CreateGameObject("S").AddComponent<engine::AudioSource>();
            source.SetClip(&clip);
            source.SetLoop(true);
            source.SetVolume(0.5f);
            source.Play();
        }
        engine::AudioMixer::Configure({});
    }
    engine::testing::World world;
};

void Report(benchmark::State& state) {
    const double frames = static_cast<double>(state.iterations()) * kBlock;
    state.counters["ns_per_sample_per_source"] =
        benchmark::Counter(frames * kSources, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Seconds of mixing a second of sound: the share of one core real-time mixing takes.
    state.counters["core_share"] = benchmark::Counter(frames / engine::AudioMixer::kFrequency,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Mix32Sources(benchmark::State& state) {
    Scene scene(engine::AudioMixer::kFrequency, 2);
    auto& mixer = engine::AudioMixer::Of(scene.world.engine());
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        mixer.Render(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    Report(state);
}
BENCHMARK(BM_Mix32Sources);

// Clips at 44.1 kHz, mono: every source goes through the rate conversion.
void BM_Mix32SourcesResampled(benchmark::State& state) {
    Scene scene(44100, 1);
    auto& mixer = engine::AudioMixer::Of(scene.world.engine());
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        mixer.Render(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    Report(state);
}
BENCHMARK(BM_Mix32SourcesResampled);

// The baseline: summing the same 32 stereo buffers at a volume, with no mixer around it.
void BM_Baseline32BufferSum(benchmark::State& state) {
    std::vector<std::vector<float>> buffers;
    for (int i = 0; i < kSources; ++i) buffers.push_back(Tone(engine::AudioMixer::kFrequency, 2, 0.02f));
    std::vector<float> out(kBlock * 2);
    std::size_t at = 0;
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        for (const auto& b : buffers)
            for (int i = 0; i < kBlock * 2; ++i) out[i] += b[at + i] * 0.5f;
        at = (at + kBlock * 2) % (buffers[0].size() - kBlock * 2);
        benchmark::DoNotOptimize(out.data());
    }
    Report(state);
}
BENCHMARK(BM_Baseline32BufferSum);

// From Play on the main thread to the first sample of that play in the clock output's next block,
// plus the block itself (the output's buffer): what a player waits before hearing it.
void BM_PlayToFirstSample(benchmark::State& state) {
    engine::AudioMixer::Configure({engine::AudioSettings::Output::Clock, {}});
    engine::testing::World world;
    engine::AudioMixer::Configure({});
    auto& clip = world.engine().AddAsset(engine::AudioClip::FromSamples(Tone(4800, 2, 0.1f), 2, engine::AudioMixer::kFrequency));
    auto& source = world.engine().CreateGameObject("S").AddComponent<engine::AudioSource>();
    source.SetClip(&clip);
    auto& mixer = engine::AudioMixer::Of(world.engine());
    const double buffer = mixer.output()->BufferSeconds();
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        source.Play();
        while (source.time() == 0.0f && source.isPlaying()) std::this_thread::yield();
        const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() + buffer;
        worst = std::max(worst, waited);
        state.SetIterationTime(waited);
        source.Stop();
    }
    state.counters["worst_ms"] = worst * 1000;
    state.counters["limit_ms"] = (1.0 / 60 + buffer) * 1000;
}
BENCHMARK(BM_PlayToFirstSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
