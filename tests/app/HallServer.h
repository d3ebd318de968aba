#pragma once
// The servers' side of a module update for tests: a folder laid out as the check and resource
// servers serve it (StreamingAssets/<channel>/<platform>/<module>/...), the module files, a files.txt
// written from them (path|md5|size lines), an optional Ed25519 signature, and a real
// devserver::ResourceServer on 127.0.0.1 serving the folder.
//
//   HallServer hall;                           // channel "test", platform "unknow"
//   hall.Put("hall", "lua.abpack", bytes);
//   hall.WriteManifest("hall");
//   hall.Serve();
//   AppConst::SetServerUrls(hall.BaseUrl(), hall.BaseUrl());

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/AtomicFile.h"
#include "engine/io/FileRead.h"
#include "engine/io/ZipWriter.h"
#include "engine/testing/TempDir.h"
#include "tools/devserver/ResourceServer.h"
#include "util/StringUtility.h"

namespace thistle::testing {

class HallServer {
public:
    explicit HallServer(std::string channel = "test", std::string platform = "unknow")
        : _channel(std::move(channel)), _platform(std::move(platform)) {}

    // The served folder (it holds StreamingAssets/).
    std::filesystem::path Root() const { return _root.path(); }
    // "/StreamingAssets/<channel>/<platform>/<module>/" + relative, the URL path of a file.
    std::string UrlPath(const std::string& module, const std::string& relative = "") const {
        return "/StreamingAssets/" + _channel + "/" + _platform + "/" + module + "/" + relative;
    }
    std::filesystem::path ModuleFolder(const std::string& module) const {
        return Root() / "StreamingAssets" / _channel / _platform / module;
    }
    const std::string& channel() const { return _channel; }

    void Put(const std::string& module, const std::string& relative, const std::string& bytes) {
        engine::WriteFileAtomically(ModuleFolder(module) / relative,
                                    std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    void Remove(const std::string& module, const std::string& relative) {
        std::filesystem::remove(ModuleFolder(module) / relative);
    }
    // The module's bundle manifest bundle (named after the module), listing no bundles.
    void PutManifestBundle(const std::string& module) { Put(module, module, ManifestBundle(module)); }

    // files.txt of every file of `folder` except files.txt and its signature, sorted by path.
    static std::string ManifestOf(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            const std::string name = std::filesystem::relative(entry.path(), folder).generic_string();
            if (name != "files.txt" && name != "files.txt.sig") names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        std::string text;
        for (const auto& name : names)
            text += name + "|" + StringUtility::GetFileMd5((folder / name).string()) + "|" +
                    std::to_string(std::filesystem::file_size(folder / name)) + "\n";
        return text;
    }
    // Writes files.txt from the module's files and returns it.
    std::string WriteManifest(const std::string& module) {
        const std::string text = ManifestOf(ModuleFolder(module));
        Put(module, "files.txt", text);
        return text;
    }

    // A bundle manifest bundle: a plain (unscrambled) bundle holding the asset "AssetBundleManifest".
    static std::string ManifestBundle(const std::string& name) {
        nlohmann::json index = {{"name", name},
                                {"assets", {{{"name", "AssetBundleManifest"}, {"type", "manifest"}, {"file", "manifest.json"}}}},
                                {"dependencies", nlohmann::json::array()}};
        engine::ZipWriter writer;
        writer.Add("bundle.json", std::string_view(index.dump()));
        writer.Add("manifest.json", std::string_view(R"({"bundles": []})"));
        const auto bytes = writer.ToBytes();
        return std::string(bytes.begin(), bytes.end());
    }

    void Serve() {
        devserver::ResourceServerOptions options;
        options.root = Root();
        _server = std::make_unique<devserver::ResourceServer>(options);
    }
    bool served() const { return _server != nullptr; }
    devserver::ResourceServer& server() { return *_server; }
    // The base URL both settings take: "http://127.0.0.1:<port>/StreamingAssets/".
    std::string BaseUrl() const { return _server->Url("/StreamingAssets/"); }

private:
    engine::testing::TempDir _root;
    std::string _channel;
    std::string _platform;
    std::unique_ptr<devserver::ResourceServer> _server;
};

}  // namespace thistle::testing
