#include "app/main/CommandLine.h"

#include <iostream>

CommandLine::CommandLine(HostOptions& options) {
    auto& cli = _cli;
    cli.add_option("--scene", options.scene, "start scene file (JSON)");
    cli.add_option("--data-root", options.root, "folder under which the platform's folders are simulated");
    cli.add_option("--platform", options.platform,
                   "platform to simulate: linux, android, ios, windows, osx, linux-editor, windows-editor, osx-editor "
                   "(the servers' folders: android, ios for ios and osx, win32 for windows, unknow for the others)");
    cli.add_option("--settings", options.settingsFile,
                   "settings file (a JSON object; docs/settings.md lists every key with its default)")
        ->check(CLI::ExistingFile);
    auto* frames = cli.add_option("--frames", options.frames, "headless: run this many frames")->check(CLI::PositiveNumber);
    cli.add_option("--seconds", options.seconds,
                   "run this many seconds (game time headless, real time interactive; a headless run without "
                   "--frames or --seconds lasts 3 seconds)")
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
                   "with StreamingAssets/<module>/ (the packaged modules) and Resources/ (channel.txt, version.txt), "
                   "or on Android the package zip (thistle-pack android-package)")
        ->check(CLI::ExistingPath);
    cli.add_option("--write-api-docs", options.apiDocs, "write the script API reference and annotations into this folder and exit");
    cli.add_option("--script-budget", options.scriptBudget,
                   "seconds one call from the host into the scripts may run before it is interrupted (0: no limit; default 10)")
        ->check(CLI::Range(0.0, 86400.0));
    cli.add_option("--audio-wav", options.audioWav,
                   "mix the sound on the real clock and write what was played into this WAV file (float stereo)");
    cli.add_option("--frames-png", options.framesPng, "write the screen of each drawn frame as a PNG file into this folder");
    cli.add_option("--frames-every", options.framesEvery, "with --frames-png: write every Nth frame (the first included)")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--demo", options.demo, "run the demo hall headless (its scene, the package the build made and a temporary data root)");
}

std::optional<int> CommandLine::Parse(int argc, char** argv) {
    try {
        _cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return _cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "thistlecombe: " << e.what() << "\n\n" << _cli.help();
        return 2;
    }
    return std::nullopt;
}

bool CommandLine::Given(const std::string& option) const { return _cli.count(option) > 0; }
