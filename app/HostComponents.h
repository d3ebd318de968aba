#pragma once
// Registers the host's component types that scene files may name ("Game", "UserManager",
// "StartSplashView"), so that the start scene can be loaded. Idempotent; call once before loading a scene.

namespace Thistlecombe {

void RegisterHostComponents();

}  // namespace Thistlecombe
