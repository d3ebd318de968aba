// File digest throughput of StringUtility::GetFileMd5 against the system's md5sum on the same files in
// the same run: one 256 MiB file, and 2,000 files of 64 KiB (one md5sum process for all of them). All
// files are read once before timing, so both sides read from the page cache. Prints the throughput
// ratios (ours / md5sum) at the end. The files live in a temporary folder that is removed afterwards.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/StringUtility.h"

extern char** environ;

namespace {

constexpr std::size_t BIG_FILE_SIZE = 256u << 20;
constexpr std::size_t SMALL_FILE_SIZE = 64u << 10;
constexpr int SMALL_FILE_COUNT = 2000;

struct Files {
    std::filesystem::path folder;
    std::string big;
    std::vector<std::string> small;
};

Files& TheFiles() {
    static Files files;
    return files;
}

void WriteFile(const std::string& path, std::size_t size, std::uint64_t seed) {
    std::vector<std::uint64_t> block(1 << 16);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path);
    std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
    for (std::size_t written = 0; written < size;) {
        for (auto& word : block) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            word = state;
        }
        const std::size_t part = std::min(size - written, block.size() * sizeof(std::uint64_t));
        std::fwrite(block.data(), 1, part, file);
        written += part;
    }
    std::fclose(file);
}

void CreateFiles() {
    Files& files = TheFiles();
    std::string pattern = (std::filesystem::temp_directory_path() / "md5_bench.XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    files.folder = pattern;
    files.big = (files.folder / "big.bin").string();
    WriteFile(files.big, BIG_FILE_SIZE, 1);
    for (int i = 0; i < SMALL_FILE_COUNT; ++i) {
        files.small.push_back((files.folder / ("small" + std::to_string(i) + ".bin")).string());
        WriteFile(files.small.back(), SMALL_FILE_SIZE, static_cast<std::uint64_t>(i) + 2);
    }
    // Warm the page cache for both contenders.
    StringUtility::GetFileMd5(files.big);
    for (const auto& path : files.small) StringUtility::GetFileMd5(path);
}

// Runs md5sum over the paths with its output thrown away; returns its exit status.
int RunMd5sum(const std::vector<std::string>& paths) {
    std::vector<char*> argv;
    std::string program = "md5sum";
    argv.push_back(program.data());
    for (const auto& path : paths) argv.push_back(const_cast<char*>(path.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "md5sum", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_GetFileMd5_Big(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(StringUtility::GetFileMd5(TheFiles().big));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BIG_FILE_SIZE));
}

void BM_Md5sum_Big(benchmark::State& state) {
    for (auto _ : state) {
        if (RunMd5sum({TheFiles().big}) != 0) state.SkipWithError("md5sum failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BIG_FILE_SIZE));
}

void BM_GetFileMd5_Small(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& path : TheFiles().small) benchmark::DoNotOptimize(StringUtility::GetFileMd5(path));
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * SMALL_FILE_SIZE * SMALL_FILE_COUNT));
}

void BM_Md5sum_Small(benchmark::State& state) {
    for (auto _ : state) {
        if (RunMd5sum(TheFiles().small) != 0) state.SkipWithError("md5sum failed");
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * SMALL_FILE_SIZE * SMALL_FILE_COUNT));
}

BENCHMARK(BM_GetFileMd5_Big)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Md5sum_Big)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_GetFileMd5_Small)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Md5sum_Small)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Keeps the real time per iteration of every run while printing as usual.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred) {
                secondsPerIteration[run.run_name.function_name] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> secondsPerIteration;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    int status = 0;
    try {
        CreateFiles();
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        const auto& times = reporter.secondsPerIteration;
        const auto ratio = [&](const char* ours, const char* theirs) {
            const auto a = times.find(ours);
            const auto b = times.find(theirs);
            return a == times.end() || b == times.end() ? 0.0 : b->second / a->second;
        };
        std::printf("throughput ratio (GetFileMd5 / md5sum), one 256 MiB file:     %.3f\n",
                    ratio("BM_GetFileMd5_Big", "BM_Md5sum_Big"));
        std::printf("throughput ratio (GetFileMd5 / md5sum), 2000 files of 64 KiB: %.3f\n",
                    ratio("BM_GetFileMd5_Small", "BM_Md5sum_Small"));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "md5_bench: %s\n", error.what());
        status = 1;
    }
    std::error_code ec;
    if (!TheFiles().folder.empty()) std::filesystem::remove_all(TheFiles().folder, ec);
    benchmark::Shutdown();
    return status;
}
