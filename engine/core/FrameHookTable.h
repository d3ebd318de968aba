#pragma once
// The frame hooks of one engine, by phase, in order of addition. Engine::Frame runs them; FrameHook
// guards remove them. Internal to the engine. Main thread only.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/FrameHook.h"

namespace engine::detail {

class FrameHookTable {
public:
    // Returns the token that Remove takes.
    int Add(FramePhase phase, std::function<void()> hook, int order = FrameOrder::kApplication);
    void Remove(int token);
    bool Contains(int token) const;
    // Runs the hooks of `phase` that were there when it began and are still there when their turn
    // comes. An exception from a hook goes to the engine log; the others still run.
    void Run(FramePhase phase);

private:
    struct Entry {
        int token;
        int order;
        std::function<void()> hook;
        bool removed = false;
    };
    static constexpr std::size_t kPhases = static_cast<std::size_t>(FramePhase::EndOfFrame) + 1;
    std::array<std::vector<std::shared_ptr<Entry>>, kPhases> _phases;
    int _next = 1;
};

}  // namespace engine::detail
