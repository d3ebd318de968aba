// The host's side of bench/update_bench.sh: starts a whole host (the start scene's objects) on a
// fresh data root, lets the hall's start-up routine check and update against a resource server, and
// prints what it took. Frames run back to back on the real clock, with no frame-rate cap; with
// --paced, a frame runs only once no transfer is on the wire, so that every frame does the update's
// own work and the frames the update step takes per file are its own waits.
//
//   update_bench_driver update|check --url <base ending in StreamingAssets/> --channel <channel>
//                       [--preload <folder copied into the hall's data folder first>] [--paced]
//
// The data root is a new folder under $UPDATE_BENCH_ROOT (default: the temporary folder).
// The channel picks the server folder <channel>/unknow/hall/ of the base URL. "update" times the run
// from the host's creation (its services and script runtime set up) to the "UpdateFinished" report;
// "check" from the same moment to the "UpdateDownload" report that opens the update step (the check
// has ended then). One line of key=value pairs goes to stdout:
// seconds, frames, files, step_frames (the frames from "UpdateDownload" to "UpdateFinished"),
// idle_kib (resident memory of the started host), peak_kib (peak resident).

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/AppConst.h"
#include "app/Game.h"
#include "app/GameManager.h"
#include "app/NotificationConst.h"
#include "app/Util.h"
#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/web/WebRequest.h"
#include "net/UserManager.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM").
long StatusKib(const std::string& field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"update_bench_driver: one timed hall update against a resource server"};
    std::string mode, url, channel, preload;
    bool paced = false;
    cli.add_option("mode", mode, "update or check")->required()->check(CLI::IsMember({"update", "check"}));
    cli.add_option("--url", url, "base URL of the servers, ending in StreamingAssets/")->required();
    cli.add_option("--channel", channel, "channel folder on the server")->required();
    cli.add_option("--preload", preload, "folder copied into the hall's data folder before the start")
        ->check(CLI::ExistingDirectory);
    cli.add_flag("--paced", paced, "run a frame only when no transfer is on the wire");
    CLI11_PARSE(cli, argc, argv);

    const char* rootBase = std::getenv("UPDATE_BENCH_ROOT");
    const fs::path root = (rootBase ? fs::path(rootBase) : fs::temp_directory_path()) /
                          ("thistle-update-bench-" + std::to_string(::getpid()));
    engine::ApplicationSettings settings;
    settings.root = root.string();
    engine::Application::Configure(settings);
    engine::Application::EnsureFolders();
    engine::Debug::SetEcho(std::getenv("UPDATE_BENCH_VERBOSE") != nullptr);  // the engine log, for finding faults

    // The channel is a packaged text resource; the hall has no packaged copy, so nothing is extracted.
    fs::create_directories(engine::Application::resourcesPath());
    std::ofstream(engine::Application::resourcesPath() + "/channel.txt") << channel;
    const fs::path hall = Thistlecombe::Util::DataPath() + "hall";
    if (!preload.empty()) {
        fs::create_directories(hall);
        fs::copy(preload, hall, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    Thistlecombe::RunSettings run = Thistlecombe::AppConst::Settings();
    run.checkWebUrl = run.updateWebUrl = url;
    // The run ends with the update; there is no bundle manifest to initialise.
    run.assetBundleMode = false;
    Thistlecombe::AppConst::Apply(std::move(run));

    int rc = 0;
    {
        engine::Engine engine;
        engine.CreateGameObject("Canvas_UI", nullptr, true).AddComponent<engine::Canvas>();
        engine.CreateGameObject("Canvas_Share", nullptr, true).AddComponent<engine::Canvas>();
        auto& host = engine.CreateGameObject("GameHost");
        host.AddComponent<UserManager>();
        Game& game = host.AddComponent<Game>();
        Thistlecombe::GameManager& manager = *game.GetGameManager();
        // The clock starts once the host exists (its script runtime set up), as the update routine
        // takes its first step.
        const auto started = Clock::now();

        const char* const until = mode == "update" ? Thistlecombe::NotificationConst::UPDATE_FINISHED
                                                   : Thistlecombe::NotificationConst::UPDATE_DOWNLOAD;
        bool done = false, failed = false;
        std::size_t files = 0;
        Clock::time_point ended;
        long frameAtEnd = 0;
        long frameAtStep = -1;
        manager.updateState = [&](const std::string& status, const std::string& desc, std::int64_t, std::int64_t) {
            if (done) return;
            if (status == Thistlecombe::NotificationConst::UPDATE_FAILED) {
                std::fprintf(stderr, "update_bench_driver: %s\n", desc.c_str());
                failed = done = true;
            } else if (status == Thistlecombe::NotificationConst::UPDATE_DOWNLOAD && frameAtStep < 0) {
                frameAtStep = static_cast<long>(engine.time().frameCount);
            }
            if (!done && status == until) {
                ended = Clock::now();
                frameAtEnd = engine.time().frameCount;
                files = manager.updateFiles.size();
                done = true;
            }
        };
        const long idleKib = StatusKib("VmRSS");
        while (!done && !manager.StartupFinished()) {
            if (paced)
                while (engine::WebRequest::InFlightCount(engine) > 0) std::this_thread::yield();
            engine.Frame(std::chrono::duration<double>(Clock::now() - started).count());
            if (Clock::now() - started > std::chrono::minutes(10)) {
                std::fprintf(stderr, "update_bench_driver: no end after ten minutes\n");
                failed = true;
                break;
            }
        }
        if (!done) failed = true;
        if (failed) rc = 1;
        else
            std::printf("seconds=%.6f frames=%ld files=%zu step_frames=%ld idle_kib=%ld peak_kib=%ld\n",
                        std::chrono::duration<double>(ended - started).count(), frameAtEnd, files,
                        frameAtStep < 0 ? 0 : frameAtEnd - frameAtStep, idleKib, StatusKib("VmHWM"));
    }
    fs::remove_all(root);
    return rc;
}
