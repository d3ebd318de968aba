#pragma once
// What one run of the host executable is asked to do: the command line's options, completed by the
// settings file (SettingsFile) and the demo's defaults before the run starts (HostRun).

#include <optional>
#include <string>
#include <vector>

struct HostOptions {
    std::string scene;
    std::string root;
    std::string platform = "linux";
    std::string settingsFile;
    std::vector<std::string> scripts;
    std::string hall;
    std::string package;
    std::string apiDocs;
    std::string framesPng;
    std::string audioWav;
    int framesEvery = 1;
    int frames = 0;
    double seconds = 0;
    bool interactive = false;
    bool demo = false;
    std::optional<double> scriptBudget;
    std::optional<bool> updateMode;
    std::optional<bool> assetBundleMode;
};
