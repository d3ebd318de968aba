#pragma once
// Advances the enabled animators of one engine once a frame, in the update phase after the tweens
// (FrameOrder::kAnimators), by the frame's game time, in the order they were enabled. An animator
// enabled during the pass first moves in the next frame; one disabled or destroyed during it (by
// another animator's curve, say) is skipped from then on. An exception from one animator goes to the
// engine log and the others still move. Main thread only.

#include <cstddef>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/FrameHook.h"

namespace engine {

class Animator;
class Engine;

class AnimatorSystem : public EngineSystem {
public:
    explicit AnimatorSystem(Engine& engine);
    static AnimatorSystem& Of(Engine& engine);

    // Steps every registered animator by `deltaTime` seconds.
    void Update(double deltaTime);
    // Animators registered (enabled on active objects).
    std::size_t Count() const { return _animators.size() - _holes; }

private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Compact();

    std::vector<Animator*> _animators;  // registered ones; a removed one leaves nullptr until compaction
    std::size_t _holes = 0;
    int _walking = 0;
    FrameHook _hook;
};

}  // namespace engine
