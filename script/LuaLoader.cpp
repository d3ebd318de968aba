#include "script/LuaLoader.h"

#include <fstream>
#include <iterator>

#include "app/AppConst.h"
#include "app/Util.h"
#include "engine/AssetBundle.h"

namespace Thistlecombe {

namespace {

std::string Lower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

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

LuaLoader::LuaLoader() { SetBundleMode(AppConst::LuaBundleMode); }

void LuaLoader::AddBundle(const std::string& bundleName) { AddBundle(AppConst::HallName, bundleName); }

void LuaLoader::AddBundle(const std::string& game, const std::string& bundleName) {
    const std::string lowered = Lower(bundleName);
    const std::string path = Util::DataPath() + game + "/" + lowered;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return;
    AppConst::DecryptBundle(&bytes);
    auto bundle = engine::AssetBundle::LoadFromMemory(std::move(bytes), path);
    if (!bundle) return;
    std::string name = lowered;
    const std::string ext = AppConst::ExtName;
    if (name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
        name.erase(name.size() - ext.size());
    RegisterBundle(name, std::make_unique<AssetBundleScripts>(std::move(bundle)));
}

}  // namespace Thistlecombe
