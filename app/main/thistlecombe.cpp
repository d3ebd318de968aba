// thistlecombe: the host executable. Reads the command line and the settings file, finds its own data
// (HostData), configures the application's folders, installs what the run brings along and hands over
// to the run (HostRun).

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/AppConst.h"
#include "app/GameManager.h"
#include "app/main/CommandLine.h"
#include "app/main/HostData.h"
#include "app/main/HostOptions.h"
#include "app/main/HostRun.h"
#include "app/main/PackageInstaller.h"
#include "app/main/SettingsFile.h"
#include "app/main/StopSignals.h"
#include "engine/core/Application.h"
#include "engine/text/FontLibrary.h"
#include "runtime/BindingRegistry.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    StopSignals::Block();
    HostOptions options;
    CommandLine commandLine(options);
    if (const auto status = commandLine.Parse(argc, argv)) return *status;

    try {
        if (!options.apiDocs.empty()) {
            lua::BindingRegistry::WriteApiDocs(options.apiDocs);
            std::cout << "wrote the script API reference to " << options.apiDocs << "\n";
            return 0;
        }
        engine::ApplicationSettings app;
        if (!options.settingsFile.empty())
            SettingsFile::Apply(options.settingsFile, options, app,
                                [&](const std::string& option) { return commandLine.Given(option); });
        const HostData data = HostData::Locate();
        std::optional<fs::path> demoRoot;
        if (options.demo) {
            if (options.scene.empty()) options.scene = data.StartScene().string();
        // The application's folders become file and jar:file URLs, which only an absolute path makes.
        if (!options.root.empty()) options.root = fs::absolute(options.root).lexically_normal().string();
            // The demo's package, installed or as the build made it: the update controller extracts its
            // hall into the data folder.
            if (options.package.empty())
                options.package =
                    data.DemoPackage(engine::ParsePlatform(options.platform) == engine::RuntimePlatform::Android).string();
            if (options.root.empty()) {
                demoRoot = fs::temp_directory_path() / ("thistlecombe-demo-" + std::to_string(::getpid()));
                options.root = demoRoot->string();
            }
        }
        if (options.scene.empty()) options.scene = data.StartScene().string();
        // The application's folders become file and jar:file URLs, which only an absolute path makes.
        if (!options.root.empty()) options.root = fs::absolute(options.root).lexically_normal().string();
        // An installed host brings the labels' font along, for a system without it.
        const std::string fontFile = fs::path(engine::FontLibrary::kDefaultFontPath).filename().string();
        if (const auto font = data.InstalledFont(fontFile))
            engine::FontLibrary::Shared().AddKnownFont(std::string(engine::FontLibrary::kDefaultFont), {*font, 0});
        Thistlecombe::RunSettings run = Thistlecombe::AppConst::Settings();
        if (options.scriptBudget)
            run.scriptCallBudget = std::chrono::milliseconds(static_cast<std::int64_t>(*options.scriptBudget * 1000.0));
        app.platform = engine::ParsePlatform(options.platform);
        app.root = options.root;
        engine::Application::Configure(app);
        engine::Application::EnsureFolders();
        if (!options.package.empty()) PackageInstaller::InstallPackage(options.package);
        // The development runs bring their hall along: a loose or installed hall has neither a server nor
        // a bundle manifest, and the demo's package is complete without a server (its hall is extracted
        // and started in local update mode) unless the settings name the servers and turn the update on.
        const bool loose = !options.hall.empty() || !options.scripts.empty();
        run.updateMode = options.updateMode.value_or(!loose && !options.demo);
        run.assetBundleMode = options.assetBundleMode.value_or(!loose);
        run.looseScriptFolders = options.scripts;
        Thistlecombe::AppConst::Apply(std::move(run));
        if (!options.hall.empty()) PackageInstaller::InstallHall(options.hall);
        int rc = HostRun::Run(options);
        if (demoRoot) fs::remove_all(*demoRoot);
        return rc;
    } catch (const std::exception& e) {
        std::cerr << "thistlecombe: " << e.what() << "\n";
        return 1;
    }
}
