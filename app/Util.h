#pragma once
// Locations of the host's data (downloaded data, packaged data, the bundle URL prefix), the call bridge
// into the scripts, and small helpers the scripts call. Stateless.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Value.h"
#include "script/ScriptBridge.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Thistlecombe {

class Util {
public:
    // Conversions with the usual numeric rules: doubles round half to even, texts are parsed, and a
    // value out of range raises an error.
    static std::int32_t Int(double value);
    static std::int32_t Int(const std::string& text);
    static std::int32_t Int(bool value);
    // To single precision, then rounded to 2 decimals, halves to even.
    static float Float(double value);
    static float Float(const std::string& text);
    static std::int64_t Long(double value);
    static std::int64_t Long(const std::string& text);
    // An integer from `min` inclusive to `max` exclusive (`min` when they are equal), whichever of the
    // two is larger: Random(5, 2) is 5, 4 or 3.
    static std::int32_t Random(std::int32_t min, std::int32_t max);
    // A float from `min` to `max`, both inclusive.
    static float Random(float min, float max);
    // The part of `uid` after its last "_", or all of it.
    static std::string Uid(const std::string& uid);
    // Milliseconds since 1970-01-01 00:00 UTC.
    static std::int64_t GetTime();

    // The object found by the "/" path `subnode` below `go`, or below `go`'s parent for Peer.
    static engine::GameObject* Child(engine::GameObject* go, const std::string& subnode);
    static engine::GameObject* Child(engine::Transform* go, const std::string& subnode);
    static engine::GameObject* Peer(engine::GameObject* go, const std::string& subnode);
    static engine::GameObject* Peer(engine::Transform* go, const std::string& subnode);
    // Destroys every child of `go`, last child first.
    static void ClearChild(engine::GameObject* go);

    static void CreateDirectory(const std::string& path);
    static void DeleteDirectory(const std::string& path);
    static void ClearDirectory(const std::string& path);
    static bool HasFile(const std::string& path);
    static void RemoveFile(const std::string& path);
    static void RenameFile(const std::string& path, const std::string& newpath);
    // The whole file as text, without a UTF-8 byte-order mark; a missing or unreadable file raises an
    // error.
    static std::string GetFileText(const std::string& path);

    static bool NetAvailable();
    static bool IsWifi();
    static void ClearMemory();
    static bool CheckEnvironment() { return true; }
    static int CheckRuntimeFile();

    static std::string GetPlatform();
    static std::string DataPath();
    static std::string AppContentPath();
    static std::string GetRelativePath();

    // Calls the script function `module`.`func` with `args` and returns its results; none when there is
    // no host, no script host or no such function. A script error is raised to the caller. The call
    // bridge itself (ScriptBridge), under the name scripts and the application use.
    static std::optional<std::vector<lua::Value>> CallMethod(std::string_view module, std::string_view func,
                                                             std::span<const lua::Value> args) {
        return ScriptBridge::CallMethod(module, func, args);
    }
    static std::optional<std::vector<lua::Value>> CallMethod(std::string_view module, std::string_view func,
                                                             std::initializer_list<lua::Value> args = {}) {
        return ScriptBridge::CallMethod(module, func, std::span<const lua::Value>(args.begin(), args.size()));
    }
    static std::optional<std::vector<lua::Value>> CallMethod(std::string_view module, std::string_view func,
                                                             const std::vector<lua::Value>& args) {
        return ScriptBridge::CallMethod(module, func, std::span<const lua::Value>(args));
    }
};

}  // namespace Thistlecombe
