#pragma once
// A world with an asset bundle manager over a temporary data folder: real bundle files (zip archives,
// scrambled with the test key), the hall's manifest bundle, and the manager's error lines and the
// engine log recorded for the test. Bundles are read over file:// unless a test serves the folder
// with the development resource server. A Lua state with every binding is made on first use, with the
// manager registered as the host's service, so that LuaHelper.GetResourceManager finds it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/io/XorScramble.h"
#include "engine/io/ZipWriter.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/World.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"
#include "script/HostServices.h"
#include "script/ResourceManager.h"
#include "tools/devserver/ResourceServer.h"

namespace thistle::testing {

inline const std::string kBundleKey = "Tc-Bundle-K1";

struct AssetFile {
    std::string name;
    std::string type;
    std::vector<std::uint8_t> content;
};

inline std::vector<std::uint8_t> Text(std::string_view text) { return {text.begin(), text.end()}; }

// A prefab asset: a template of one object named `name`.
inline AssetFile Prefab(const std::string& name) {
    return {name, "prefab", Text(R"({"prefab": {"name": ")" + name + R"("}})")};
}
inline AssetFile TextFile(const std::string& name, const std::string& text) { return {name, "text", Text(text)}; }

class ResourceManagerFixture : public ::testing::Test {
protected:
    struct Bundle {
        std::string path;
        std::vector<std::string> dependencies;
    };

    ResourceManagerFixture() : _echo(engine::Debug::Echo()) { engine::Debug::SetEcho(false); }
    ~ResourceManagerFixture() override {
        if (_registered) Thistlecombe::HostServices::Unregister(&services);
        lua.reset();
        world.reset();
        engine::Debug::SetEcho(_echo);
    }

    std::filesystem::path HallFolder() const { return data.path() / "hall"; }

    // Writes the bundle file `path` under the hall folder: its index and files, scrambled with `key`.
    void WriteBundle(const std::string& path, const std::vector<AssetFile>& assets, const std::string& key = kBundleKey) {
        WriteFile(path, Scrambled(Archive(path, assets), key));
    }
    void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        const auto file = HallFolder() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<std::uint8_t> Archive(const std::string& path, const std::vector<AssetFile>& assets) {
        engine::ZipWriter zip;
        nlohmann::json index = nlohmann::json::array();
        for (const auto& asset : assets) {
            const std::string file = "files/" + std::to_string(index.size());
            zip.Add(file, asset.content);
            index.push_back({{"name", asset.name}, {"type", asset.type}, {"file", file}});
        }
        zip.Add("bundle.json", nlohmann::json{{"name", path}, {"assets", index}}.dump());
        return zip.ToBytes();
    }
    static std::vector<std::uint8_t> Scrambled(std::vector<std::uint8_t> bytes, const std::string& key) {
        engine::XorScramble(bytes, key);
        return bytes;
    }

    // Writes the manifest bundle "hall" (not scrambled) listing `bundles`.
    void WriteManifest(const std::vector<Bundle>& bundles) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& b : bundles) list.push_back({{"name", b.path}, {"dependencies", b.dependencies}});
        WriteFile("hall", Archive("hall", {{"AssetBundleManifest", "manifest",
                                            Text(nlohmann::json{{"bundles", list}}.dump())}}));
    }

    // Serves the data folder over HTTP; the manager made after this reads bundles from there.
    devserver::ResourceServer& Serve() {
        devserver::ResourceServerOptions options;
        options.root = data.path();
        server = std::make_unique<devserver::ResourceServer>(options);
        return *server;
    }

    Thistlecombe::ResourceManager& Manager() {
        if (!_manager) {
            Thistlecombe::ResourceManagerSettings settings;
            settings.baseUrl = server ? server->BaseUrl() + "/" : "file://" + data.str() + "/";
            settings.bundleKey = kBundleKey;
            settings.errorLog = [this](const std::string& line) { errors.push_back(line); };
            if (adjustSettings) adjustSettings(settings);
            _manager = &services.Add<Thistlecombe::ResourceManager>(world->Host(), std::move(settings));
            Thistlecombe::HostServices::Register(&services, engine::Handle<engine::Component>(_manager));
            _registered = true;
        }
        return *_manager;
    }

    // Initializes the manager with the hall manifest and runs frames until it is in.
    void InitializeHall() {
        bool ready = false;
        Manager().Initialize("hall", [&] { ready = true; });
        ASSERT_TRUE(world->RunUntilWithin([&] { return ready; }, 5)) << "the hall manifest did not load";
    }

    bool RunUntil(const std::function<bool()>& condition) { return world->RunUntilWithin(condition, 5); }

    // Changes the manager's settings before it is made.
    std::function<void(Thistlecombe::ResourceManagerSettings&)> adjustSettings;

    // A Lua state with every host binding and the base scripts.
    lua::State& Lua() {
        if (!lua) {
            Manager();
            lua = std::make_unique<lua::State>();
            lua->OpenLibs();
            lua::BindingRegistry::BindAll(*lua);
            lua->Start();
        }
        return *lua;
    }

    // The engine log entries of one type, in order.
    std::vector<std::string> EngineLog(engine::LogType type) {
        std::lock_guard lock(_logLock);
        std::vector<std::string> lines;
        for (const auto& entry : log)
            if (entry.type == type) lines.push_back(entry.condition);
        return lines;
    }

    engine::testing::TempDir data;
    std::unique_ptr<devserver::ResourceServer> server;
    std::unique_ptr<engine::testing::World> world = std::make_unique<engine::testing::World>();
    Thistlecombe::HostServices services;
    std::unique_ptr<lua::State> lua;
    std::vector<std::string> errors;  // the manager's error lines
    void ClearEngineLog() {
        std::lock_guard lock(_logLock);
        log.clear();
    }

private:
    std::mutex _logLock;  // the engine log may be written from the transfer thread
    std::vector<engine::LogEntry> log;
    engine::ScopedLogListener listener{[this](const engine::LogEntry& e) {
        std::lock_guard lock(_logLock);
        log.push_back(e);
    }};
    bool _echo;
    bool _registered = false;
    Thistlecombe::ResourceManager* _manager = nullptr;
};

}  // namespace thistle::testing
