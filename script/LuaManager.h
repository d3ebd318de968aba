#pragma once
// The script host: owns the Lua state and the script-file loader, opens the runtime's C modules, binds
// the host classes, loads the hall's two script bundles, starts the per-frame looper, runs script
// files, calls script functions by dotted name, collects garbage and closes the state.

#include <memory>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "runtime/Looper.h"
#include "runtime/Value.h"
#include "script/ScriptHostSettings.h"
#include "engine/core/TypeName.h"

namespace lua {
class State;
class RoutineRunner;
}  // namespace lua

namespace Thistlecombe {

class LuaLoader;

class LuaManager : public engine::Behaviour {
public:
    // `settings` say where the scripts are and how bundles are descrambled (see ScriptHostSettings).
    explicit LuaManager(ScriptHostSettings settings = {});
    ~LuaManager() override;
    ENGINE_TYPE_NAME("Thistlecombe.LuaManager")

    // Adds the loose-script search path, registers the script bundles (in bundle mode), starts the state
    // and the looper. Called once, before the main script runs.
    void InitStart();
    // Runs the script file `filename` ("Logic/Game"); errors from loading or running it are raised.
    void DoFile(const std::string& filename);
    // The results of the script function `funcName` ("Game.OnInitOK") called with `args`, or none when
    // there is no such function. A script error is raised as lua::ScriptError.
    std::optional<std::vector<lua::Value>> CallFunction(const std::string& funcName,
                                                        std::span<const lua::Value> args = {});
    std::optional<std::vector<lua::Value>> CallFunction(const std::string& funcName,
                                                        std::initializer_list<lua::Value> args) {
        return CallFunction(funcName, std::span<const lua::Value>(args.begin(), args.size()));
    }
    std::optional<std::vector<lua::Value>> CallFunction(const std::string& funcName,
                                                        const std::vector<lua::Value>& args) {
        return CallFunction(funcName, std::span<const lua::Value>(args));
    }
    void LuaGC();
    // Destroys the looper and disposes of the state and the loader.
    void Close();

    // Interrupts the script call the script host is running now (if any) with a lua::ScriptError, and
    // refuses further calls until ClearInterrupt. Any thread, but not from a signal handler: it takes a
    // lock, so that the state cannot close meanwhile. Does nothing when no script host is open.
    static void InterruptScripts();
    // Lets scripts run again after InterruptScripts (the host's shutdown still calls into them).
    void ClearInterrupt();

    // Development option: read scripts from `folder` (loose files) instead of the script bundles.
    void UseLooseScripts(const std::string& folder);

    // The state, the loader and the looper; nullptr before creation or InitStart and after Close (the
    // looper also once destroyed).
    lua::State* lua() const { return _lua.get(); }
    LuaLoader* loader() const { return _loader.get(); }
    lua::Looper* loop() const { return _loop.TryGet(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ScriptHostSettings _settings;
    std::unique_ptr<LuaLoader> _loader;
    std::unique_ptr<lua::State> _lua;
    std::unique_ptr<lua::RoutineRunner> _runner;
    engine::Handle<lua::Looper> _loop;
};

}  // namespace Thistlecombe
