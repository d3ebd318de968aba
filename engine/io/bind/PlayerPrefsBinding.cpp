// engine.PlayerPrefs: the key-value preferences store.

#include "engine/io/Preferences.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<PlayerPrefs>("engine.PlayerPrefs")
        .StaticMethod("GetInt", [](std::string key) { return PlayerPrefs::GetInt(key); }, {"key"})
        .Doc("The integer stored under the key, or 0.")
        .StaticMethod("GetInt", [](std::string key, int def) { return PlayerPrefs::GetInt(key, def); }, {"key", "defaultValue"})
        .Doc("The integer stored under the key, or `defaultValue`.")
        .StaticMethod("GetFloat", [](std::string key) { return PlayerPrefs::GetFloat(key); }, {"key"})
        .Doc("The number stored under the key, or 0.")
        .StaticMethod("GetFloat", [](std::string key, float def) { return PlayerPrefs::GetFloat(key, def); }, {"key", "defaultValue"})
        .Doc("The number stored under the key, or `defaultValue`.")
        .StaticMethod("GetString", [](std::string key) { return PlayerPrefs::GetString(key); }, {"key"})
        .Doc("The text stored under the key, or \"\".")
        .StaticMethod("GetString", [](std::string key, std::string def) { return PlayerPrefs::GetString(key, def); }, {"key", "defaultValue"})
        .Doc("The text stored under the key, or `defaultValue`.")
        .StaticMethod("SetInt", [](std::string key, int v) { PlayerPrefs::SetInt(key, v); }, {"key", "value"})
        .Doc("Stores an integer under the key, durably before the call returns.")
        .StaticMethod("SetFloat", [](std::string key, float v) { PlayerPrefs::SetFloat(key, v); }, {"key", "value"})
        .Doc("Stores a number under the key, durably before the call returns.")
        .StaticMethod("SetString", [](std::string key, std::string v) { PlayerPrefs::SetString(key, v); }, {"key", "value"})
        .Doc("Stores a text under the key, durably before the call returns.")
        .StaticMethod("HasKey", [](std::string key) { return PlayerPrefs::HasKey(key); }, {"key"})
        .Doc("Whether a value is stored under the key.")
        .StaticMethod("DeleteKey", [](std::string key) { PlayerPrefs::DeleteKey(key); }, {"key"})
        .Doc("Removes the key and its value.")
        .StaticMethod("DeleteAll", &PlayerPrefs::DeleteAll)
        .Doc("Removes every key.")
        .StaticMethod("Save", &PlayerPrefs::Save)
        .Doc("Nothing left to do: every write is already on disk.");
}

const lua::BindingRegistrar registrar{"engine.PlayerPrefs", Bind};

}  // namespace
