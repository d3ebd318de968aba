#include "app/main/HostRun.h"

#include <cstdio>
#include <optional>
#include <string>

#include "app/Game.h"
#include "app/GameManager.h"
#include "app/Util.h"
#include "app/main/HeadlessPacing.h"
#include "app/main/SplashEcho.h"
#include "app/main/StopSignals.h"
#include "app/main/TerminalCommands.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/FrameRecorder.h"
#include "engine/window/InteractiveRunner.h"
#include "script/LuaManager.h"

int HostRun::Run(const HostOptions& options) {
    // A window run plays on the sound card; a headless one (or one asked for a WAV file of what it
    // played) mixes on the real clock.
    engine::AudioSettings audio;
    audio.output = options.interactive && options.audioWav.empty() ? engine::AudioSettings::Output::Device
                                                                   : engine::AudioSettings::Output::Clock;
    audio.wavPath = options.audioWav;
    engine::AudioMixer::Configure(audio);
    engine::Engine engine;
    // The file covers the whole run, from its first frame, whether or not anything plays.
    if (!options.audioWav.empty()) {
        try {
            (void)engine::AudioMixer::Of(engine);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "thistlecombe: %s\n", e.what());
            return 2;
        }
    }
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
        engine::Debug::Log("running interactively; type escape, pause, resume, quit, click <object path>, "
                           "tap <x> <y>, drag <x1> <y1> <x2> <y2> <ms> or type <text> (or press Ctrl-C)");
        engine::InteractiveRunner(engine).Run(options.seconds);
        commandsHook.Remove();
        commands.Stop();
    } else {
        // The scripted clock, with real time between the frames as HeadlessPacing gives it.
        engine::HeadlessRunner runner(engine);
        const HeadlessPacing pacing(engine, game);
        const double seconds = options.seconds > 0 ? options.seconds : 3.0;
        for (int frame = 0; !engine.QuitRequested(); ++frame) {
            if (options.frames > 0 ? frame >= options.frames : engine.time().time >= seconds - 1e-9) break;
            if (frame > 0) pacing.BetweenFrames();
            const double before = engine.time().time;
            runner.RunFrame();
            // A script that stopped the clock (timeScale 0) ends a run measured in seconds.
            if (options.frames == 0 && engine.time().time == before && engine.time().timeScale == 0) break;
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
    const bool unfinished = gameManager && !gameManager->StartupFinished();
    if (unfinished && !signals.Received())
        std::fprintf(stderr, "thistlecombe: the run ended before the hall's start-up had finished (%s); give it more "
                             "--frames or --seconds\n",
                     splash.Last().empty() ? "no start-up report yet" : ("last report: " + splash.Last()).c_str());
    engine::Debug::Log("shutting down");
    if (signals.Received()) return 128 + signals.Received();
    if (unfinished) return 3;
    return failed ? 1 : 0;
}
