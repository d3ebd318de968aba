#pragma once
// The script-facing bindings of the host: every host class the scripts see, the engine classes they
// use, and the reference documentation written from the binding record.

#include <string>

namespace lua {
class Binder;
class State;
}  // namespace lua

namespace Thistlecombe {

// Binds every class below into `state`.
void BindHostClasses(lua::State& state);

// Writes docs/api.md-style reference (api.md) and the language-server annotations (lua/) into `folder`.
void WriteApiDocs(const std::string& folder);

// The parts, each in the folder of the classes it binds.
void BindEngineClasses(lua::Binder& binder);
void BindAppClasses(lua::Binder& binder);
void BindScriptClasses(lua::Binder& binder);
void BindUtilClasses(lua::Binder& binder);
void BindLogClasses(lua::Binder& binder);

}  // namespace Thistlecombe
