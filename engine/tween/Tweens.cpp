#include "engine/tween/Tweens.h"
#include "engine/tween/TweenManager.h"

namespace engine {

int Tweens::Kill(const Object& target, bool complete) { return TweenManager::Of(Engine::Current()).Kill(target, complete); }
int Tweens::KillAll(bool complete) { return TweenManager::Of(Engine::Current()).KillAll(complete); }
int Tweens::TotalActiveTweens() { return static_cast<int>(TweenManager::Of(Engine::Current()).ActiveCount()); }
Ease Tweens::DefaultEase() { return TweenManager::Of(Engine::Current()).DefaultEase(); }
void Tweens::SetDefaultEase(Ease ease) { TweenManager::Of(Engine::Current()).SetDefaultEase(ease); }

}  // namespace engine
