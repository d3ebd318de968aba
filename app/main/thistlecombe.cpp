// thistlecombe: the host executable. Loads the start scene (the host's object and the two canvases)
// and runs the frame loop, headless on a scripted clock or interactively on the real one.

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <pthread.h>
#include <signal.h>
#include <deque>
#include <mutex>
#include <thread>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/AppConst.h"
#include "app/Game.h"
#include "app/GameManager.h"
#include "app/StartSplashView.h"
#include "app/Util.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameRecorder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/window/InteractiveRunner.h"
#include "engine/input/PointerInput.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/WallClock.h"
#include "sdk/javaplugin/PhoneSettings.h"
#include "sdk/javaplugin/SimulatedPhone.h"
#include "runtime/BindingRegistry.h"
#include "script/LuaManager.h"
#include "engine/input/Input.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string scene;
    std::string root;
    std::string platform = "linux";
    std::string settingsFile;
    std::vector<std::string> scripts;
    std::string hall;
    std::string package;
    std::string apiDocs;
    std::string framesPng;
    int framesEvery = 1;
    int frames = 0;
    double seconds = 0;
    bool interactive = false;
    bool demo = false;
    std::optional<double> scriptBudget;
    std::optional<bool> updateMode;
    std::optional<bool> assetBundleMode;
};

// SIGINT and SIGTERM, taken by a thread of their own with sigwait (every thread blocks them, so they
// never interrupt a thread in the middle of its work): the run ends at the next frame, and a script
// call that is running at that moment, a runaway loop say, is interrupted first so that the frame can
// end. Then the host closes as it always does, "Game"."OnDestroy" included.
class StopSignals {
public:
    // Blocks the signals in the calling thread and in every thread it starts afterwards. Call first.
    static void Block() {
        sigset_t set = Set();
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
    }
    StopSignals() {
        _thread = std::thread([this] { Wait(); });
    }
    ~StopSignals() {
        _stopping = true;
        pthread_kill(_thread.native_handle(), SIGUSR2);
        _thread.join();
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked the run to stop, or 0.
    int Received() const { return _received; }

private:
    static sigset_t Set() {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGINT);
        sigaddset(&set, SIGTERM);
        sigaddset(&set, SIGUSR2);  // only to wake the thread when it is to stop
        return set;
    }
    void Wait() {
        const sigset_t set = Set();
        while (true) {
            int signal = 0;
            if (sigwait(&set, &signal) != 0) return;
            if (signal == SIGUSR2) {
                if (_stopping) return;
                continue;
            }
            _received = signal;
            Thistlecombe::LuaManager::InterruptScripts();
        }
    }

    std::atomic<bool> _stopping{false};
    std::atomic<int> _received{0};
    std::thread _thread;
};

std::string SourceDir() { return THISTLE_SOURCE_DIR; }
std::string BuildDir() { return THISTLE_BUILD_DIR; }

// Settings file: {"platform": "android", "root": "...", "checkWebUrl": "...", "updateWebUrl": "...",
// "manifestPublicKey": "<64 hex digits>", "updateMode": true, "assetBundleMode": true,
// "version": "...", "timeZone": "Asia/Shanghai", "culture": "zh-CN", "scriptCallBudgetSeconds": 10}.
// Command-line options win. The development runs with a hall of their own (--hall, --scripts) run
// without the online update and the bundle manifest, and --demo without the online update, unless the
// file turns them on.
void ApplySettingsFile(const std::string& path, Options& options, engine::ApplicationSettings& app,
                       const CLI::App& cli) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the settings file '" + path + "'");
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error("settings file '" + path + "': " + e.what());
    }
    if (!j.is_object()) throw std::runtime_error("settings file '" + path + "': expected a JSON object");
    auto text = [&](const char* key) -> std::optional<std::string> {
        if (!j.contains(key)) return std::nullopt;
        if (!j[key].is_string()) throw std::runtime_error("settings file '" + path + "': '" + key + "' must be a text");
        return j[key].get<std::string>();
    };
    if (auto v = text("platform"); v && cli.count("--platform") == 0) options.platform = *v;
    if (auto v = text("root"); v && cli.count("--data-root") == 0) options.root = *v;
    if (auto v = text("version")) app.version = *v;
    if (auto v = text("timeZone")) engine::WallClock::SetTimeZone(*v);
    if (auto v = text("culture")) engine::WallClock::SetCulture(*v);
    if (j.contains("scriptCallBudgetSeconds") && cli.count("--script-budget") == 0) {
        const auto& v = j["scriptCallBudgetSeconds"];
        if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 86400)
            throw std::runtime_error("settings file '" + path +
                                     "': 'scriptCallBudgetSeconds' must be a number of seconds from 0 to 86400");
        options.scriptBudget = v.get<double>();
    }
    auto flag = [&](const char* key) -> std::optional<bool> {
        if (!j.contains(key)) return std::nullopt;
        if (!j[key].is_boolean()) throw std::runtime_error("settings file '" + path + "': '" + key + "' must be true or false");
        return j[key].get<bool>();
    };
    if (auto v = flag("updateMode")) options.updateMode = *v;
    if (auto v = flag("assetBundleMode")) options.assetBundleMode = *v;
    if (auto v = text("manifestPublicKey")) {
        try {
            Thistlecombe::AppConst::SetManifestPublicKey(*v);
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error("settings file '" + path + "': " + e.what());
        }
    }
    auto check = text("checkWebUrl");
    auto update = text("updateWebUrl");
    if (check || update)
        Thistlecombe::AppConst::SetServerUrls(check.value_or(Thistlecombe::AppConst::CheckWebUrl()),
                                              update.value_or(Thistlecombe::AppConst::UpdateWebUrl()));
}

// Copies every file under `from` into `to`, replacing files of the same name.
void CopyTree(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path relative = fs::relative(entry.path(), from);
        if (entry.is_directory()) fs::create_directories(to / relative);
        else fs::copy_file(entry.path(), to / relative, fs::copy_options::overwrite_existing);
    }
}

// Copies a packaged hall folder into the data folder, as the resource update leaves it.
void InstallHall(const std::string& from) {
    const fs::path target = Thistlecombe::Util::DataPath() + Thistlecombe::AppConst::HallName;
    CopyTree(from, target);
    engine::Debug::Log("installed the hall from " + from + " into " + target.lexically_normal().string());
}

// Installs the application's package into the simulated application folder, where the packaged
// hall and the text resources are read from: on Android the package zip becomes the package file
// itself; elsewhere the package folder's StreamingAssets/ and Resources/ are copied into the
// platform's two folders.
void InstallPackage(const std::string& from) {
    const bool zip = fs::is_regular_file(from);
    if (engine::Application::platform() == engine::RuntimePlatform::Android) {
        if (!zip)
            throw std::runtime_error("on Android the package is a zip file (thistle-pack android-package), not the folder '" +
                                     from + "'");
        const fs::path target = engine::Application::dataPath();
        fs::create_directories(target.parent_path());
        fs::copy_file(from, target, fs::copy_options::overwrite_existing);
        engine::Debug::Log("installed the package " + from + " as " + target.string());
        return;
    }
    if (zip) throw std::runtime_error("the package '" + from + "' is a zip file, which only Android installs; give the package folder");
    bool any = false;
    for (const auto& [folder, target] : {std::pair{"StreamingAssets", engine::Application::streamingAssetsPath()},
                                         std::pair{"Resources", engine::Application::resourcesPath()}}) {
        if (!fs::is_directory(fs::path(from) / folder)) continue;
        CopyTree(fs::path(from) / folder, target);
        any = true;
    }
    if (!any) throw std::runtime_error("the package folder '" + from + "' has neither StreamingAssets/ nor Resources/");
    engine::Debug::Log("installed the package " + from + " into " + engine::Application::dataPath());
}

// Commands typed while running interactively: "escape" (or "back"), "pause", "resume", "quit",
// "click <object path>" (a click on that object, as a tap on it would), "tap <x> <y>" (a tap at a screen
// pixel), and for
// the simulated phone "link <url>" (the user opens a link to the app) and "phone {...}" (changes its
// settings: WeChat installed, authorisation outcome, battery, ...). Read
// on a thread of their own and applied at the start of the next frame. The reader waits on standard
// input with a short timeout, so that stopping it (at the end of the run) never leaves it blocked.
class TerminalCommands {
public:
    TerminalCommands() = default;
    TerminalCommands(const TerminalCommands&) = delete;
    TerminalCommands& operator=(const TerminalCommands&) = delete;
    ~TerminalCommands() { Stop(); }

    void Start() {
        _reader = std::thread([this] { Read(); });
    }
    void Stop() {
        _stop = true;
        if (_reader.joinable()) _reader.join();
    }
    void Apply(engine::Engine& engine) {
        std::deque<std::string> lines;
        {
            std::lock_guard lock(_mutex);
            lines.swap(_lines);
        }
        for (const auto& line : lines) {
            if (line == "escape" || line == "back") engine::InputState::Of(engine).QueueKeyPress(engine::KeyCode::Escape);
            else if (line == "pause") engine.QueueApplicationPause(true);
            else if (line == "resume") engine.QueueApplicationPause(false);
            else if (line == "quit") engine.Quit();
            else if (line.starts_with("click ")) engine::InputState::Of(engine).QueueClick(line.substr(6));
            else if (line.starts_with("tap ")) Tap(engine, line.substr(4));
            else if (line.starts_with("link ")) javaplugin::SimulatedPhone::OpenLink(line.substr(5));
            else if (line.starts_with("phone ")) EditPhone(line.substr(6));
            else if (!line.empty())
                std::fprintf(stderr,
                             "commands: escape, back, pause, resume, quit, click <object path>, tap <x> <y>, link <url>, "
                             "phone {json settings}\n");
        }
    }

private:
    // "tap 640 360": a tap at that screen pixel (from the bottom-left corner), through the event system.
    static void Tap(engine::Engine& engine, const std::string& where) {
        float x = 0, y = 0;
        char rest = 0;
        if (std::sscanf(where.c_str(), "%f %f %c", &x, &y, &rest) != 2) {
            std::fprintf(stderr, "tap: give the screen position as two numbers, e.g. tap 640 360\n");
            return;
        }
        engine::PointerInput(engine::InputState::Of(engine)).Tap(x, y);
    }

    // "phone {"weixinAuth": "fail"}": the given keys of the simulated phone's settings change, the others
    // stay. A bad text is refused with its reason and changes nothing.
    static void EditPhone(const std::string& json) {
        try {
            auto merged = nlohmann::json::parse(javaplugin::SimulatedPhone::Settings().ToJson());
            merged.update(nlohmann::json::parse(json));
            const auto settings = javaplugin::PhoneSettings::Parse(merged.dump());
            javaplugin::SimulatedPhone::Edit([&](javaplugin::PhoneSettings& s) { s = settings; });
            std::fprintf(stderr, "phone: %s\n", settings.ToJson().c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "phone: %s\n", e.what());
        }
    }

    void Read() {
        std::string pending;
        char buffer[256];
        while (!_stop) {
            pollfd fd{STDIN_FILENO, POLLIN, 0};
            const int ready = ::poll(&fd, 1, 100);
            if (ready < 0 && errno != EINTR) return;
            if (ready <= 0) continue;
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) return;  // end of input: no more commands
            pending.append(buffer, static_cast<std::size_t>(n));
            for (auto eol = pending.find('\n'); eol != std::string::npos; eol = pending.find('\n')) {
                std::string line = pending.substr(0, eol);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                pending.erase(0, eol + 1);
                std::lock_guard lock(_mutex);
                _lines.push_back(std::move(line));
            }
        }
    }

    std::atomic<bool> _stop{false};
    std::thread _reader;
    std::mutex _mutex;
    std::deque<std::string> _lines;
};

// Logs the splash view's status line, percentage and bar whenever one of them changes.
class SplashEcho {
public:
    void Show(engine::Engine& engine) {
        // The view is looked up once, in the start scene; a scene without one, or the scripts replacing
        // it, leaves nothing to show.
        if (!_lookedUp) {
            _lookedUp = true;
            const auto views = engine.FindObjectsOfType<StartSplashView>();
            if (!views.empty()) _view = engine::Handle<StartSplashView>(views.front());
        }
        const StartSplashView* view = _view.TryGet();
        if (!view) return;
        std::string line = view->_tipText ? view->_tipText->text : std::string();
        if (view->_progressSlider && view->_progressSlider->gameObject().activeSelf()) {
            const std::string percent = view->_percentText ? view->_percentText->text : std::string();
            line += "  [" + percent + "]";
        }
        if (line == _last) return;
        _last = line;
        engine::Debug::Log("splash: " + line);
    }

private:
    engine::Handle<StartSplashView> _view;
    bool _lookedUp = false;
    std::string _last;
};

int Run(const Options& options) {
    engine::Engine engine;
    engine::Debug::Log("loading the start scene " + options.scene);
    engine::SceneLoader::LoadScene(options.scene);

    // A handle: scripts can destroy the host during the run.
    const engine::Handle<Game> game(Game::Instance());
    if (!game) {
        std::fprintf(stderr, "thistlecombe: the start scene has no host object (a 'Game' component)\n");
        return 2;
    }
    if (!game->GetLuaManager()) {
        std::fprintf(stderr,
                     "thistlecombe: the start scene lacks the canvas \"Canvas_UI\" or \"Canvas_Share\"; "
                     "the host runs without services\n");
    } else {
        engine::Debug::Log("services added to '" + game->gameObject().name() + "'; platform " +
                           Thistlecombe::Util::GetPlatform() + ", data folder " + Thistlecombe::Util::DataPath());
    }

    // What the splash view shows goes to the log whenever it changes, so that a headless run shows the
    // start-up as a player would see it.
    SplashEcho splash;
    const auto splashHook = engine.AddFrameHook(engine::FramePhase::Render, [&] { splash.Show(engine); });
    std::optional<engine::FrameRecorder> recorder;
    if (!options.framesPng.empty()) recorder.emplace(engine, options.framesPng, options.framesEvery);

    // Ctrl-C ends the run at the next frame, so that the host closes the way it always does.
    StopSignals signals;
    const auto interruptHook = engine.AddFrameHook(engine::FramePhase::Messages, [&] {
        if (signals.Received()) engine.Quit();
    });
    if (options.interactive) {
        TerminalCommands commands;
        commands.Start();
        auto commandsHook = engine.AddFrameHook(engine::FramePhase::Messages, [&] { commands.Apply(engine); });
        engine::Debug::Log("running interactively; type escape, pause, resume, quit, click <object path> or "
                           "tap <x> <y> (or press Ctrl-C)");
        engine::InteractiveRunner(engine).Run(options.seconds);
        commandsHook.Remove();
        commands.Stop();
    } else {
        // The scripted clock, with a millisecond of real time after each frame: work that other threads
        // do at their own pace (transfers, sockets) keeps up with the frames, as on a device.
        engine::HeadlessRunner runner(engine);
        const double seconds = options.seconds > 0 ? options.seconds : 3.0;
        for (int frame = 0; !engine.QuitRequested(); ++frame) {
            if (options.frames > 0 ? frame >= options.frames : engine.time().time >= seconds - 1e-9) break;
            const double before = engine.time().time;
            runner.RunFrame();
            // A script that stopped the clock (timeScale 0) ends a run measured in seconds.
            if (options.frames == 0 && engine.time().time == before && engine.time().timeScale == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        engine::Debug::Log("ran " + std::to_string(engine.time().frameCount) + " frames, " +
                           std::to_string(engine.time().time) + " s of game time");
    }
    if (const int signal = signals.Received()) {
        engine::Debug::Log(std::string("stopped by ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
        // The host's own shutdown still calls into the scripts.
        if (auto* lua = game ? game->GetLuaManager() : nullptr) lua->ClearInterrupt();
    }
    const auto* gameManager = game ? game->GetGameManager() : nullptr;
    const bool failed = gameManager && gameManager->StartupFailed();
    engine::Debug::Log("shutting down");
    if (signals.Received()) return 128 + signals.Received();
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    StopSignals::Block();
    CLI::App cli{"thistlecombe: the card-game host. Loads the start scene and runs the hall."};
    Options options;
    cli.add_option("--scene", options.scene, "start scene file (JSON)");
    cli.add_option("--data-root", options.root, "folder under which the platform's folders are simulated");
    cli.add_option("--platform", options.platform,
                   "platform to simulate: linux, android, ios, windows, osx, linux-editor, windows-editor, osx-editor");
    cli.add_option("--settings", options.settingsFile, "settings file (JSON)")->check(CLI::ExistingFile);
    auto* frames = cli.add_option("--frames", options.frames, "headless: run this many frames")->check(CLI::PositiveNumber);
    cli.add_option("--seconds", options.seconds, "run this many seconds (game time headless, real time interactive)")
        ->check(CLI::PositiveNumber)
        ->excludes(frames);
    cli.add_flag("--interactive", options.interactive, "run on the real clock at the target frame rate")->excludes(frames);
    cli.add_option("--scripts", options.scripts,
                   "development: run the loose scripts of this folder (repeatable, searched in order) instead of the script bundles")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--hall", options.hall, "install this packaged hall folder into the data folder before starting")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--package", options.package,
                   "install this application package into the simulated application folder before starting: a folder "
                   "with StreamingAssets/ and Resources/, or on Android the package zip")
        ->check(CLI::ExistingPath);
    cli.add_option("--write-api-docs", options.apiDocs, "write the script API reference and annotations into this folder and exit");
    cli.add_option("--script-budget", options.scriptBudget,
                   "seconds one call from the host into the scripts may run before it is interrupted (0: no limit; default 10)")
        ->check(CLI::Range(0.0, 86400.0));
    cli.add_option("--frames-png", options.framesPng, "write the screen of each drawn frame as a PNG file into this folder");
    cli.add_option("--frames-every", options.framesEvery, "with --frames-png: write every Nth frame (the first included)")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--demo", options.demo, "run the demo hall headless (its scene, the package the build made and a temporary data root)");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "thistlecombe: " << e.what() << "\n\n" << cli.help();
        return 2;
    }

    try {
        if (!options.apiDocs.empty()) {
            lua::BindingRegistry::WriteApiDocs(options.apiDocs);
            std::cout << "wrote the script API reference to " << options.apiDocs << "\n";
            return 0;
        }
        engine::ApplicationSettings app;
        if (!options.settingsFile.empty()) ApplySettingsFile(options.settingsFile, options, app, cli);
        std::optional<fs::path> demoRoot;
        if (options.demo) {
            if (options.scene.empty()) options.scene = SourceDir() + "/examples/scenes/start.json";
            // The package the build made: the update controller extracts its hall into the data folder.
            if (options.package.empty())
                options.package = BuildDir() + (engine::ParsePlatform(options.platform) == engine::RuntimePlatform::Android
                                                    ? "/examples/package.apk"
                                                    : "/examples/package");
            if (options.root.empty()) {
                demoRoot = fs::temp_directory_path() / ("thistlecombe-demo-" + std::to_string(::getpid()));
                options.root = demoRoot->string();
            }
        }
        if (options.scene.empty()) options.scene = SourceDir() + "/examples/scenes/start.json";
        if (options.scriptBudget)
            Thistlecombe::AppConst::SetScriptCallBudget(
                std::chrono::milliseconds(static_cast<std::int64_t>(*options.scriptBudget * 1000.0)));
        app.platform = engine::ParsePlatform(options.platform);
        app.root = options.root;
        engine::Application::Configure(app);
        engine::Application::EnsureFolders();
        if (!options.package.empty()) InstallPackage(options.package);
        // The development runs bring their hall along: a loose or installed hall has neither a server nor
        // a bundle manifest, and the demo's package is complete without a server (its hall is extracted
        // and started in local update mode) unless the settings name the servers and turn the update on.
        const bool loose = !options.hall.empty() || !options.scripts.empty();
        Thistlecombe::AppConst::UpdateMode = options.updateMode.value_or(!loose && !options.demo);
        Thistlecombe::AppConst::AssetBundleMode = options.assetBundleMode.value_or(!loose);
        if (!options.hall.empty()) InstallHall(options.hall);
        if (!options.scripts.empty()) Thistlecombe::GameManager::SetLooseScriptFolders(options.scripts);
        int rc = Run(options);
        if (demoRoot) fs::remove_all(*demoRoot);
        return rc;
    } catch (const std::exception& e) {
        std::cerr << "thistlecombe: " << e.what() << "\n";
        return 1;
    }
}
