#pragma once
// The settings file of a run (--settings):
//
//   {"platform": "android", "root": "...", "checkWebUrl": "...", "updateWebUrl": "...",
//    "manifestPublicKey": "<64 hex digits>", "updateMode": true, "assetBundleMode": true,
//    "version": "...", "timeZone": "Asia/Shanghai", "culture": "zh-CN", "scriptCallBudgetSeconds": 10}
//
// Command-line options win. The development runs with a hall of their own (--hall, --scripts) run
// without the online update and the bundle manifest, and --demo without the online update, unless the
// file turns them on.

#include <functional>
#include <string>

#include "app/main/HostOptions.h"
#include "engine/core/Application.h"

class SettingsFile {
public:
    // Whether the command line gave the option of that name ("--platform"); such an option keeps its value.
    using GivenOnCommandLine = std::function<bool(const std::string& option)>;

    // Reads the file at `path` into `options`, `app` and the host's constants. Throws std::runtime_error
    // naming the file (and the key) when it cannot be read, is not a JSON object or has a bad value.
    static void Apply(const std::string& path, HostOptions& options, engine::ApplicationSettings& app,
                      const GivenOnCommandLine& given);
};
