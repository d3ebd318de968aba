#include "app/main/SettingsFile.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppConst.h"
#include "engine/core/WallClock.h"
#include "sdk/javaplugin/SimulatedPhone.h"

void SettingsFile::Apply(const std::string& path, HostOptions& options, engine::ApplicationSettings& app,
                         const GivenOnCommandLine& given) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the settings file '" + path + "'");
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error("settings file '" + path + "': " + e.what());
    }
    if (!j.is_object()) throw std::runtime_error("settings file '" + path + "': expected a JSON object");
    // A misspelt key would be silently without effect: every key is one of these (docs/settings.md).
    static const std::vector<std::string> known = {"platform",        "root",         "version",
                                                   "timeZone",        "culture",      "scriptCallBudgetSeconds",
                                                   "updateMode",      "assetBundleMode", "checkWebUrl",
                                                   "updateWebUrl",    "manifestPublicKey", "realIpUrl",
                                                   "objectStoreEndpoint", "objectStoreAddress", "objectStoreCaFile",
                                                   "phoneSettings",   "scriptMemoryBudgetMiB", "voiceServiceUrl",
                                                   "voiceServiceCaFile"};
    for (const auto& [key, value] : j.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        std::string list;
        for (const auto& k : known) list += (list.empty() ? "" : ", ") + k;
        throw std::runtime_error("settings file '" + path + "': unknown key '" + key + "' (the keys: " + list + ")");
    }
    auto text = [&](const char* key) -> std::optional<std::string> {
        if (!j.contains(key)) return std::nullopt;
        if (!j[key].is_string()) throw std::runtime_error("settings file '" + path + "': '" + key + "' must be a text");
        return j[key].get<std::string>();
    };
    if (auto v = text("platform"); v && !given("--platform")) options.platform = *v;
    if (auto v = text("root"); v && !given("--data-root")) options.root = *v;
    if (auto v = text("version")) app.version = *v;
    if (auto v = text("timeZone")) engine::WallClock::SetTimeZone(*v);
    if (auto v = text("culture")) engine::WallClock::SetCulture(*v);
    if (j.contains("scriptCallBudgetSeconds") && !given("--script-budget")) {
        const auto& v = j["scriptCallBudgetSeconds"];
        if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 86400)
            throw std::runtime_error("settings file '" + path +
                                     "': 'scriptCallBudgetSeconds' must be a number of seconds from 0 to 86400");
        options.scriptBudget = v.get<double>();
    }
    auto flag = [&](const char* key) -> std::optional<bool> {
        if (!j.contains(key)) return std::nullopt;
        if (!j[key].is_boolean()) throw std::runtime_error("settings file '" + path + "': '" + key + "' must be true or false");
        return j[key].get<bool>();
    };
    if (auto v = flag("updateMode")) options.updateMode = *v;
    if (auto v = flag("assetBundleMode")) options.assetBundleMode = *v;
    Thistlecombe::RunSettings run = Thistlecombe::AppConst::Settings();
    if (auto v = text("manifestPublicKey")) run.manifestPublicKey = *v;
    if (j.contains("scriptMemoryBudgetMiB")) {
        const auto& v = j["scriptMemoryBudgetMiB"];
        if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > (std::int64_t{1} << 24))
            throw std::runtime_error("settings file '" + path +
                                     "': 'scriptMemoryBudgetMiB' must be a whole number of MiB from 0 to 16777216");
        run.scriptMemoryBudget = static_cast<std::size_t>(v.get<std::int64_t>()) << 20;
    }
    // The file paths are appended to the base URLs as they are: a base must end in "/".
    auto baseUrl = [&](const char* key) -> std::optional<std::string> {
        auto v = text(key);
        if (v && (v->empty() || v->back() != '/'))
            throw std::runtime_error("settings file '" + path + "': '" + key + "' must end in \"/\" (as in "
                                     "\"http://host:port/StreamingAssets/\"), not '" + *v + "'");
        return v;
    };
    if (auto v = baseUrl("checkWebUrl")) run.checkWebUrl = *v;
    if (auto v = baseUrl("updateWebUrl")) run.updateWebUrl = *v;
    if (auto v = text("realIpUrl")) run.realIpUrl = *v;
    if (auto v = text("objectStoreEndpoint")) run.objectStoreEndpoint = *v;
    if (auto v = text("objectStoreAddress")) run.objectStoreAddress = *v;
    if (auto v = text("objectStoreCaFile")) run.objectStoreCaFile = *v;
    if (auto v = text("voiceServiceUrl")) run.voiceServiceUrl = *v;
    if (auto v = text("voiceServiceCaFile")) run.voiceServiceCaFile = *v;
    if (auto v = text("phoneSettings")) javaplugin::SimulatedPhone::SetSettingsPath(*v);
    try {
        Thistlecombe::AppConst::Apply(std::move(run));
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error("settings file '" + path + "': " + e.what());
    }
}
