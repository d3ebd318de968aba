// engine.PlayerPrefs: the key-value preferences store.

#include "engine/io/Preferences.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<PlayerPrefs>("engine.PlayerPrefs")
        .StaticMethod("GetInt", [](std::string key) { return PlayerPrefs::GetInt(key); }, {"key"})
        .StaticMethod("GetInt", [](std::string key, int def) { return PlayerPrefs::GetInt(key, def); }, {"key", "defaultValue"})
        .StaticMethod("GetFloat", [](std::string key) { return PlayerPrefs::GetFloat(key); }, {"key"})
        .StaticMethod("GetFloat", [](std::string key, float def) { return PlayerPrefs::GetFloat(key, def); }, {"key", "defaultValue"})
        .StaticMethod("GetString", [](std::string key) { return PlayerPrefs::GetString(key); }, {"key"})
        .StaticMethod("GetString", [](std::string key, std::string def) { return PlayerPrefs::GetString(key, def); }, {"key", "defaultValue"})
        .StaticMethod("SetInt", [](std::string key, int v) { PlayerPrefs::SetInt(key, v); }, {"key", "value"})
        .StaticMethod("SetFloat", [](std::string key, float v) { PlayerPrefs::SetFloat(key, v); }, {"key", "value"})
        .StaticMethod("SetString", [](std::string key, std::string v) { PlayerPrefs::SetString(key, v); }, {"key", "value"})
        .StaticMethod("HasKey", [](std::string key) { return PlayerPrefs::HasKey(key); }, {"key"})
        .StaticMethod("DeleteKey", [](std::string key) { PlayerPrefs::DeleteKey(key); }, {"key"})
        .StaticMethod("DeleteAll", &PlayerPrefs::DeleteAll)
        .StaticMethod("Save", &PlayerPrefs::Save);
}

const lua::BindingRegistrar registrar{"engine.PlayerPrefs", Bind};

}  // namespace
