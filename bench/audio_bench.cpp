// The mixer: the cost of mixing 32 playing sources at 48 kHz stereo (ns per sample per source, and the
// share of one core that real-time mixing takes), against a plain sum of the same 32 buffers measured
// in the same run; and the time from Play to the play's first sample in the output, for a clip kept
// decoded and for a streamed one. After the figures it says whether each goal is met: mixing 32
// sources takes at most 1% of one core, and a play sounds within one frame (1/60 s) plus the output's
// buffer.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Engine.h"
#include "engine/testing/TempDir.h"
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

// 32 sources of clips at `frequency` with `channels`: at the mixer's own rate and in stereo they are
// summed as they are; at 44.1 kHz mono every source goes through the rate conversion.
void BM_Mix32Sources(benchmark::State& state, int frequency, int channels) {
    Scene scene(frequency, channels);
    auto& mixer = engine::AudioMixer::Of(scene.world.engine());
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        mixer.Render(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    Report(state);
}
BENCHMARK_CAPTURE(BM_Mix32Sources, Stereo48k, engine::AudioMixer::kFrequency, 2);
BENCHMARK_CAPTURE(BM_Mix32Sources, Resampled, 44100, 1);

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
void PlayToFirstSample(benchmark::State& state, bool streamed) {
    engine::AudioMixer::Configure({engine::AudioSettings::Output::Clock, {}});
    engine::testing::World world;
    engine::AudioMixer::Configure({});
    engine::testing::TempDir dir;
    std::unique_ptr<engine::AudioClip> made;
    if (streamed) {
        // Longer than the clips kept decoded.
        const std::string path = (dir.path() / "long.wav").string();
        const int frames = static_cast<int>((engine::AudioClip::kStreamSeconds + 1) * engine::AudioMixer::kFrequency);
        {
            engine::WavWriter wav(path, 2, engine::AudioMixer::kFrequency);
            const std::vector<float> tone = Tone(frames, 2, 0.1f);
            wav.Append(tone.data(), frames);
            if (!wav.Close()) state.SkipWithError("cannot write the long clip");
        }
        made = engine::AudioClip::FromPath(path);
    } else {
        made = engine::AudioClip::FromSamples(Tone(4800, 2, 0.1f), 2, engine::AudioMixer::kFrequency);
    }
    auto& clip = world.engine().AddAsset(std::move(made));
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

void BM_PlayToFirstSample(benchmark::State& state) { PlayToFirstSample(state, false); }
BENCHMARK(BM_PlayToFirstSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_PlayStreamedToFirstSample(benchmark::State& state) { PlayToFirstSample(state, true); }
BENCHMARK(BM_PlayStreamedToFirstSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

// The console's report, keeping the counters of each benchmark (the highest of its runs) for the goals.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            auto& kept = _counters[run.run_name.function_name];
            for (const auto& [name, counter] : run.counters)
                kept[name] = kept.count(name) ? std::max(kept[name], counter.value) : counter.value;
        }
    }
    // The counter `name` of benchmark `bench`, or a negative number when it was not run.
    double Counter(const std::string& bench, const std::string& name) const {
        const auto it = _counters.find(bench);
        if (it == _counters.end()) return -1;
        const auto c = it->second.find(name);
        return c == it->second.end() ? -1 : c->second;
    }

private:
    std::map<std::string, std::map<std::string, double>> _counters;
};

void Goal(const char* what, double value, double limit, const char* unit) {
    if (value < 0)
        std::printf("goal: %s: not measured in this run\n", what);
    else
        std::printf("goal: %s: %.4g %s against at most %.4g %s: %s\n", what, value, unit, limit, unit,
                    value <= limit ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto percentOfACore = [&](const char* bench) {
        const double share = reporter.Counter(bench, "core_share");
        return share < 0 ? -1 : share * 100;
    };
    Goal("mixing 32 sources at 48 kHz stereo, share of one core", percentOfACore("BM_Mix32Sources/Stereo48k"), 1.0, "%");
    Goal("mixing 32 sources through the rate conversion, share of one core",
         percentOfACore("BM_Mix32Sources/Resampled"), 1.0, "%");
    const double base = reporter.Counter("BM_Baseline32BufferSum", "ns_per_sample_per_source");
    const double mixed = reporter.Counter("BM_Mix32Sources/Stereo48k", "ns_per_sample_per_source");
    if (base > 0 && mixed > 0) std::printf("mixing costs %.2f times a plain sum of the same buffers\n", mixed / base);
    for (const char* bench : {"BM_PlayToFirstSample", "BM_PlayStreamedToFirstSample"}) {
        const std::string what = std::string("Play to the first sample") + (std::string(bench).find("Streamed") != std::string::npos
                                                                               ? " of a streamed clip, worst"
                                                                               : ", worst");
        Goal(what.c_str(), reporter.Counter(bench, "worst_ms"), reporter.Counter(bench, "limit_ms"), "ms");
    }
    return 0;
}
