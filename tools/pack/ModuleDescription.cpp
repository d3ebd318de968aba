#include "tools/pack/ModuleDescription.h"

#include <map>
#include <set>

#include "engine/core/AsciiCase.h"
#include "engine/assets/AssetType.h"
#include "engine/io/FileRead.h"
#include "engine/io/ZipArchive.h"

namespace thistle::pack {

namespace {

using nlohmann::json;

class Reader {
public:
    explicit Reader(std::string label) : _label(std::move(label)) {}

    [[noreturn]] void Fail(const std::string& where, const std::string& reason) const {
        throw DescriptionError(_label + ": " + (where.empty() ? "" : where + ": ") + reason);
    }

    void OnlyKeys(const json& object, const std::string& where, std::initializer_list<std::string_view> keys) const {
        if (!object.is_object()) Fail(where, "expected an object");
        for (const auto& [key, value] : object.items()) {
            bool known = false;
            for (auto k : keys) known = known || key == k;
            if (!known) Fail(where, "unknown key '" + key + "'");
        }
    }

    std::string Text(const json& object, const std::string& where, const char* key) const {
        const auto it = object.find(key);
        if (it == object.end()) Fail(where, std::string("'") + key + "' is missing");
        if (!it->is_string()) Fail(where, std::string("'") + key + "' must be a text");
        return it->get<std::string>();
    }

    const json& Array(const json& object, const std::string& where, const char* key) const {
        static const json empty = json::array();
        const auto it = object.find(key);
        if (it == object.end()) return empty;
        if (!it->is_array()) Fail(where, std::string("'") + key + "' must be an array");
        return *it;
    }

    std::string SafePath(const json& object, const std::string& where, const char* key) const {
        std::string name = Text(object, where, key);
        if (!engine::ZipArchive::IsSafeEntryName(name))
            Fail(where, std::string("'") + key + "' is the unsafe path '" + name +
                            "' (absolute, empty, with '..', '.', a backslash or a NUL)");
        return name;
    }

    std::string BundleName(const json& object, const std::string& where, const char* key) const {
        std::string name = SafePath(object, where, key);
        if (!name.ends_with(ModuleDescription::kBundleExtension))
            Fail(where, "the bundle name '" + name + "' does not end in '.abpack'");
        if (engine::ToLowerAscii(name) != name)
            Fail(where, "the bundle name '" + name + "' is not in lower case (the host looks names up in lower case)");
        return name;
    }

private:
    std::string _label;
};

}  // namespace

ModuleDescription ModuleDescription::Parse(std::string_view text, const std::string& label) {
    const Reader r(label);
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        r.Fail("", e.what());
    }
    r.OnlyKeys(root, "", {"module", "scriptBundles", "bundles"});

    ModuleDescription d;
    d.module = r.Text(root, "", "module");
    if (d.module.empty() || d.module.find('/') != std::string::npos || !engine::ZipArchive::IsSafeEntryName(d.module) ||
        engine::ToLowerAscii(d.module) != d.module || d.module.ends_with(kBundleExtension))
        r.Fail("module", "the module name '" + d.module + "' must be one lower-case path segment without '.abpack'");

    std::set<std::string> names;  // every bundle file of the module
    const auto claim = [&](const std::string& name, const std::string& where) {
        if (name == d.module || name == "files.txt" || name.starts_with("files.txt."))
            r.Fail(where, "the bundle name '" + name + "' is reserved");
        if (!names.insert(name).second) r.Fail(where, "the bundle '" + name + "' is listed twice");
    };

    const json& scripts = r.Array(root, "", "scriptBundles");
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        const std::string where = "scriptBundles[" + std::to_string(i) + "]";
        r.OnlyKeys(scripts[i], where, {"bundle", "folder"});
        ScriptBundleSource s{r.BundleName(scripts[i], where, "bundle"), r.SafePath(scripts[i], where, "folder")};
        if (s.bundle.find('/') != std::string::npos)
            r.Fail(where, "the script bundle '" + s.bundle + "' must lie in the module folder itself");
        claim(s.bundle, where);
        d.scriptBundles.push_back(std::move(s));
    }

    const json& bundles = r.Array(root, "", "bundles");
    for (std::size_t i = 0; i < bundles.size(); ++i) {
        const std::string where = "bundles[" + std::to_string(i) + "]";
        const json& b = bundles[i];
        r.OnlyKeys(b, where, {"name", "dependencies", "assets"});
        BundleSource bundle;
        bundle.name = r.BundleName(b, where, "name");
        claim(bundle.name, where);
        const json& deps = r.Array(b, where, "dependencies");
        for (std::size_t k = 0; k < deps.size(); ++k) {
            const std::string at = where + ".dependencies[" + std::to_string(k) + "]";
            if (!deps[k].is_string()) r.Fail(at, "expected a bundle name");
            bundle.dependencies.push_back(deps[k].get<std::string>());
        }
        const json& assets = r.Array(b, where, "assets");
        if (assets.empty()) r.Fail(where, "the bundle '" + bundle.name + "' has no assets");
        std::map<std::string, std::string> assetNames;
        for (std::size_t k = 0; k < assets.size(); ++k) {
            const std::string at = where + ".assets[" + std::to_string(k) + "]";
            const json& a = assets[k];
            r.OnlyKeys(a, at, {"name", "type", "file", "rect", "pivot", "border"});
            BundleAsset asset;
            asset.file = r.SafePath(a, at, "file");
            asset.name = a.contains("name") ? r.Text(a, at, "name") : asset.file;
            if (asset.name.empty() || asset.name.find('\0') != std::string::npos) r.Fail(at, "the asset name is empty or has a NUL");
            asset.type = r.Text(a, at, "type");
            if (!engine::ParseAssetType(asset.type)) r.Fail(at, "unknown asset type '" + asset.type + "'");
            auto [it, fresh] = assetNames.emplace(engine::ToLowerAscii(asset.name), asset.name);
            if (!fresh) r.Fail(at, "the asset '" + asset.name + "' is listed twice in '" + bundle.name + "' (names ignore case)");
            for (const char* key : {"rect", "pivot", "border"})
                if (a.contains(key)) asset.extra[key] = a[key];
            bundle.assets.push_back(std::move(asset));
        }
        d.bundles.push_back(std::move(bundle));
    }

    // Dependencies name bundles of this module; a script bundle is not one that assets depend on.
    std::set<std::string> assetBundles;
    for (const auto& b : d.bundles) assetBundles.insert(b.name);
    for (std::size_t i = 0; i < d.bundles.size(); ++i) {
        std::set<std::string> seen;
        for (const auto& dep : d.bundles[i].dependencies) {
            const std::string where = "bundles[" + std::to_string(i) + "]";
            if (dep == d.bundles[i].name) r.Fail(where, "the bundle '" + dep + "' depends on itself");
            if (!assetBundles.contains(dep)) r.Fail(where, "the dependency '" + dep + "' is not a bundle of this module");
            if (!seen.insert(dep).second) r.Fail(where, "the dependency '" + dep + "' is listed twice");
        }
    }
    return d;
}

ModuleDescription ModuleDescription::Load(const std::filesystem::path& file) {
    std::string reason;
    auto text = engine::ReadFileText(file.string(), &reason);
    if (!text) throw DescriptionError(file.string() + ": " + reason);
    return Parse(*text, file.string());
}

}  // namespace thistle::pack
