#include "script/HostBindings.h"

#include <filesystem>

#include "runtime/Binder.h"
#include "runtime/DocWriter.h"
#include "runtime/ScriptLoader.h"
#include "runtime/State.h"

namespace Thistlecombe {

void BindHostClasses(lua::State& state) {
    lua::Binder binder(state);
    BindEngineClasses(binder);
    BindLogClasses(binder);
    BindUtilClasses(binder);
    BindAppClasses(binder);
    BindScriptClasses(binder);
}

void WriteApiDocs(const std::string& folder) {
    lua::ScriptLoader loader{lua::ScriptLoader::NotCurrent{}};
    lua::State state(&loader);
    BindHostClasses(state);
    std::filesystem::create_directories(folder);
    lua::DocWriter::WriteMarkdown(state.Record(), std::filesystem::path(folder) / "api.md");
    lua::DocWriter::WriteAnnotations(state.Record(), std::filesystem::path(folder) / "lua");
}

}  // namespace Thistlecombe
