#include "engine/tween/Tweens.h"

namespace engine {

int Tweens::Kill(const Object& target, bool complete) { return Engine::Current().tweens().Kill(target, complete); }
int Tweens::KillAll(bool complete) { return Engine::Current().tweens().KillAll(complete); }
int Tweens::TotalActiveTweens() { return static_cast<int>(Engine::Current().tweens().ActiveCount()); }
Ease Tweens::DefaultEase() { return Engine::Current().tweens().DefaultEase(); }
void Tweens::SetDefaultEase(Ease ease) { Engine::Current().tweens().SetDefaultEase(ease); }

}  // namespace engine
