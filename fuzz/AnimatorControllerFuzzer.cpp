// Feeds any text to the animator controller reader and plays what it accepts: reading must succeed or
// throw AnimationFormatError, and an accepted controller must play every state without failing.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/animation/AnimationFormatError.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "fuzz/FuzzAnimatorPlay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Engine* const engine = [] {
        engine::Debug::SetEcho(false);
        return new engine::Engine();  // current for the whole run
    }();
    std::unique_ptr<engine::AnimatorController> controller;
    try {
        controller = engine::AnimatorController::FromText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const engine::AnimationFormatError&) {
        return 0;
    }
    // An accepted controller plays; an exception from here on escapes and is a finding.
    if (!fuzz::FuzzAnimatorPlay(*engine, *controller).empty()) __builtin_trap();
    return 0;
}
