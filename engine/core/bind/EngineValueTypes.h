#pragma once
// Binds the engine's value types: engine.Vector2, engine.Vector3 and engine.Color, copied in and out of
// scripts, with their fields (x/y/z, r/g/b/a) readable and writable and constructors
// engine.Vector3(1, 2, 3) / engine.Vector3.New(1, 2, 3).

namespace lua {

class Binder;

void BindEngineValueTypes(Binder& binder);

}  // namespace lua
