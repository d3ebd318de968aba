#include "script/LuaLoader.h"

#include "engine/core/AsciiCase.h"
#include "engine/assets/AssetBundle.h"
#include "engine/io/FileRead.h"
#include "engine/io/XorScramble.h"

namespace Thistlecombe {

namespace {

// The scripts of one loaded asset bundle, by their path inside the bundle.
class AssetBundleScripts : public lua::ScriptBundle {
public:
    explicit AssetBundleScripts(std::unique_ptr<engine::AssetBundle> bundle) : _bundle(std::move(bundle)) {}
    std::optional<std::string> Read(const std::string& path) const override {
        if (!_bundle->Contains(path)) return std::nullopt;
        auto bytes = _bundle->LoadTextAsset(path);
        if (!bytes) return std::nullopt;
        return std::string(bytes->begin(), bytes->end());
    }

private:
    std::unique_ptr<engine::AssetBundle> _bundle;
};

}  // namespace

LuaLoader::LuaLoader(ScriptHostSettings settings) : _settings(std::move(settings)) {
    SetBundleMode(_settings.bundleMode);
}

void LuaLoader::AddBundle(const std::string& bundleName) { AddBundle(_settings.hallName, bundleName); }

void LuaLoader::AddBundle(const std::string& game, const std::string& bundleName) {
    const std::string lowered = engine::ToLowerAscii(bundleName);
    const std::string path = _settings.dataPath + game + "/" + lowered;
    auto bytes = engine::ReadFileBytes(path);
    if (!bytes) return;
    engine::XorScramble(*bytes, _settings.bundleKey);
    // An unloadable bundle is skipped without a word: the main script then fails to load, and says so.
    std::string reason;
    auto bundle = engine::AssetBundle::LoadFromMemory(std::move(*bytes), path, &reason);
    if (!bundle) return;
    std::string name = lowered;
    const std::string& ext = _settings.bundleExtension;
    if (name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
        name.erase(name.size() - ext.size());
    RegisterBundle(name, std::make_unique<AssetBundleScripts>(std::move(bundle)));
}

}  // namespace Thistlecombe
