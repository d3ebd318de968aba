#include "engine/assets/AssetBundleManifest.h"

#include <nlohmann/json.hpp>

#include "engine/core/UntrustedJson.h"
#include "engine/io/ZipArchive.h"

namespace engine {

std::unique_ptr<AssetBundleManifest> AssetBundleManifest::Parse(std::string_view text, std::string name) {
    nlohmann::json root;
    try {
        root = detail::UntrustedJson::Parse(text);
    } catch (const detail::UntrustedJson::Error& e) {
        throw ParseError("the manifest is not valid JSON at " + detail::UntrustedJson::LineColumn(text, e.offset()) +
                         ": " + e.reason());
    }
    if (!root.is_object()) throw ParseError("the manifest is not a JSON object");
    auto list = root.find("bundles");
    if (list == root.end() || !list->is_array()) throw ParseError("the manifest needs a \"bundles\" array");
    if (list->size() > kMaxBundles)
        throw ParseError("the manifest lists " + std::to_string(list->size()) + " bundles, more than the " +
                         std::to_string(kMaxBundles) + " allowed");

    std::unique_ptr<AssetBundleManifest> manifest(new AssetBundleManifest(std::move(name)));
    manifest->_bundles.reserve(list->size());
    manifest->_byName.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        const std::string where = "bundle " + std::to_string(i);
        if (!entry.is_object()) throw ParseError(where + " is not a JSON object");
        auto bundleName = entry.find("name");
        if (bundleName == entry.end() || !bundleName->is_string()) throw ParseError(where + " needs a text \"name\"");
        const std::string& path = bundleName->get_ref<const std::string&>();
        if (!ZipArchive::IsSafeEntryName(path))
            throw ParseError(where + ": name '" + path + "' is absolute or leaves its folder");
        if (!manifest->_byName.emplace(path, i).second) throw ParseError(where + ": '" + path + "' is listed twice");
        for (auto& [key, value] : entry.items())
            if (key != "name" && key != "dependencies") throw ParseError(where + ": unknown field \"" + key + "\"");
        manifest->_bundles.push_back(path);
    }
    // Dependencies are resolved once every name is known, so a bundle may name one listed after it.
    manifest->_dependencies.resize(list->size());
    std::size_t total = 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        auto deps = entry.find("dependencies");
        if (deps == entry.end()) continue;
        const std::string where = "bundle '" + manifest->_bundles[i] + "'";
        if (!deps->is_array()) throw ParseError(where + ": \"dependencies\" is not an array");
        total += deps->size();
        if (total > kMaxDependencies)
            throw ParseError("the manifest lists more than " + std::to_string(kMaxDependencies) + " dependencies");
        for (auto& dep : *deps) {
            if (!dep.is_string()) throw ParseError(where + ": a dependency that is not text");
            const std::string& target = dep.get_ref<const std::string&>();
            auto it = manifest->_byName.find(target);
            if (it == manifest->_byName.end())
                throw ParseError(where + " depends on '" + target + "', which the manifest does not list");
            manifest->_dependencies[i].push_back(it->second);
        }
    }
    return manifest;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
    std::vector<std::string> result;
    auto it = _byName.find(std::string(bundle));
    if (it == _byName.end()) return result;
    for (std::size_t dep : _dependencies[it->second]) result.push_back(_bundles[dep]);
    return result;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
    std::vector<std::string> result;
    auto it = _byName.find(std::string(bundle));
    if (it == _byName.end()) return result;
    // Depth-first with an explicit stack, emitting a bundle after its dependencies (post-order). A
    // bundle is marked when first reached, so a cycle ends the walk instead of repeating it.
    const std::size_t start = it->second;
    std::vector<bool> seen(_bundles.size(), false);
    struct Step {
        std::size_t bundle;
        std::size_t next;  // the next dependency of `bundle` to look at
    };
    std::vector<Step> stack{{start, 0}};
    seen[start] = true;
    while (!stack.empty()) {
        Step& top = stack.back();
        const auto& deps = _dependencies[top.bundle];
        if (top.next < deps.size()) {
            const std::size_t dep = deps[top.next++];
            if (!seen[dep]) {
                seen[dep] = true;
                stack.push_back({dep, 0});
            }
            continue;
        }
        if (top.bundle != start) result.push_back(_bundles[top.bundle]);
        stack.pop_back();
    }
    return result;
}

}  // namespace engine
