#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"

namespace engine {

namespace {
const bool registered = Engine::RegisterStartupSystem<TweenManager>();
}

TweenManager::TweenManager(Engine& engine)
    : _hook(engine.AddFrameHook(
          FramePhase::Update,
          [this, &engine] { Update(engine.time().deltaTime, engine.time().unscaledDeltaTime); },
          FrameOrder::kTweens)) {
    (void)registered;
}

TweenManager& TweenManager::Of(Engine& engine) { return engine.System<TweenManager>(); }

std::shared_ptr<Tween> TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (!tween) throw std::invalid_argument("TweenManager::Add: no tween");
    _tweens.push_back(tween);
    return tween;
}

namespace {
struct Walk {
    explicit Walk(int& depth) : _depth(depth) { ++_depth; }
    ~Walk() { --_depth; }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    int& _depth;
};
}  // namespace

void TweenManager::Update(double scaledDelta, double unscaledDelta) {
    if (_updating) return;
    _updating = true;
    {
        // By index and up to the count at the start: callbacks may add tweens (which reallocates the
        // list but moves no tween), and nothing leaves the list until the pass is over.
        Walk walk(_walking);
        const std::size_t count = _tweens.size();
        for (std::size_t i = 0; i < count; ++i) _tweens[i]->Advance(scaledDelta, unscaledDelta);
    }
    _updating = false;
    DropEnded();
}

void TweenManager::DropEnded() {
    if (_walking > 0) return;
    std::erase_if(_tweens, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
}

int TweenManager::Kill(const Object& target, bool complete) {
    return KillWhere([&](const Tween& t) { return t.IsTargetOf(target); }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const Tween&) { return true; }, complete);
}

int TweenManager::KillWhere(const std::function<bool(const Tween&)>& match, bool complete) {
    int killed = 0;
    {
        // Callbacks of the killed tweens may add tweens (for the same target too); those are left
        // running.
        Walk walk(_walking);
        const std::size_t count = _tweens.size();
        for (std::size_t i = 0; i < count; ++i) {
            Tween& t = *_tweens[i];
            if (!t.IsActive() || !match(t)) continue;
            t.Kill(complete);
            ++killed;
        }
    }
    DropEnded();
    return killed;
}

std::vector<std::shared_ptr<Tween>> TweenManager::TweensOf(const Object& target) const {
    std::vector<std::shared_ptr<Tween>> found;
    for (const auto& t : _tweens)
        if (t->IsActive() && t->IsTargetOf(target)) found.push_back(t);
    return found;
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const std::shared_ptr<Tween>& t) { return t->IsActive(); }));
}

}  // namespace engine
