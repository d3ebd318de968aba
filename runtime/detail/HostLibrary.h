#pragma once
// What the runtime installs into a new state: its searcher in package.loaders (in place of the file
// and C-library searchers) and the table package.loaded["runtime.host"] that the base scripts use to
// reach the host (logging, routine waits).

#include <lua.hpp>

namespace lua::detail {

class Runtime;

void InstallSearcher(lua_State* L, Runtime& runtime);
void InstallHostLibrary(lua_State* L, Runtime& runtime);

}  // namespace lua::detail
