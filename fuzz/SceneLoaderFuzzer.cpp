// Feeds any text to the scene loader: it must load the scene or refuse it with a SceneError. A loaded
// scene is laid out once, as the frame would before drawing, so that layout fields reach the layout
// arithmetic, and its controls raise their events, so that the calls the file binds run. Any other
// exception, a crash, a hang or a sanitizer report is a finding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/assets/SceneLoader.h"
#include "fuzz/FuzzControlEvents.h"
#include "fuzz/FuzzProbe.h"
#include "engine/ui/LayoutRebuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Engine* const engine = [] {
        engine::Debug::SetEcho(false);
        fuzz::FuzzProbe::Register();
        return new engine::Engine();  // current for the whole run
    }();
    try {
        engine::SceneLoader::LoadSceneFromText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
        engine::LayoutRebuilder::Of(*engine).Rebuild();
    } catch (const engine::SceneError&) {
        return 0;
    }
    fuzz::FuzzControlEvents(engine->RootObjects());
    return 0;
}
