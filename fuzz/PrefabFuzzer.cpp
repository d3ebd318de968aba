// Feeds any text to the prefab loader and instantiates what it accepts twice: reading must succeed or
// throw SceneError, an accepted template must build without failing, and the controls of a copy raise
// their events, so that the calls the file binds run.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/SceneLoader.h"
#include "fuzz/FuzzControlEvents.h"
#include "fuzz/FuzzProbe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Engine* const engine = [] {
        engine::Debug::SetEcho(false);
        fuzz::FuzzProbe::Register();
        return new engine::Engine();  // current for the whole run
    }();
    std::optional<engine::Prefab> prefab;
    try {
        prefab = engine::Prefab::FromText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const engine::SceneError&) {
        return 0;
    }
    // Checked templates build; an exception from here on escapes and is a finding.
    engine::GameObject& first = prefab->Instantiate();
    engine::GameObject& second = prefab->Instantiate(&first.transform());
    if (first.name() != prefab->name() || second.name() != prefab->name()) __builtin_trap();
    fuzz::FuzzControlEvents({&second});
    engine->DestroyImmediate(first);
    return 0;
}
