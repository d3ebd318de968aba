#include "engine/animation/AnimatorSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

AnimatorSystem::AnimatorSystem(Engine& engine)
    : _hook(engine.AddFrameHook(FramePhase::Update, [this, &engine] { Update(engine.time().deltaTime); },
                                FrameOrder::kAnimators)) {}

AnimatorSystem& AnimatorSystem::Of(Engine& engine) { return engine.System<AnimatorSystem>(); }

void AnimatorSystem::Add(Animator& animator) {
    if (animator._system == this) return;
    if (animator._system) animator._system->Remove(animator);
    animator._system = this;
    animator._slot = _animators.size();
    _animators.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    if (animator._system != this) return;
    _animators[animator._slot] = nullptr;
    animator._system = nullptr;
    ++_holes;
    if (_walking == 0 && _holes * 2 > _animators.size()) Compact();
}

void AnimatorSystem::Compact() {
    std::size_t kept = 0;
    for (Animator* a : _animators) {
        if (!a) continue;
        a->_slot = kept;
        _animators[kept++] = a;
    }
    _animators.resize(kept);
    _holes = 0;
}

void AnimatorSystem::Update(double deltaTime) {
    ++_walking;
    // By index and up to the count at the start: animators enabled during the pass wait for the next.
    const std::size_t count = _animators.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = _animators[i];
        if (!a) continue;
        try {
            a->Step(deltaTime);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
    --_walking;
    if (_walking == 0 && _holes > 0) Compact();
}

}  // namespace engine
