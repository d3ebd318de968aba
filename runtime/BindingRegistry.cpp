#include "runtime/BindingRegistry.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "runtime/Binder.h"
#include "runtime/DocWriter.h"
#include "runtime/ScriptLoader.h"
#include "runtime/State.h"

namespace lua {

namespace {

struct Entry {
    std::string name;
    BindingRegistry::BindFunction bind;
};

// Function-local statics: registrars in other files run during static initialisation, in any order.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

std::set<std::string, std::less<>>& Declared() {
    static std::set<std::string, std::less<>> declared;
    return declared;
}

std::vector<Entry> Sorted() {
    std::vector<Entry> sorted = Entries();
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return sorted;
}

}  // namespace

void BindingRegistry::Add(std::string name, BindFunction bind) {
    if (!bind) throw std::logic_error("a binding registrar needs a function");
    Entries().push_back({std::move(name), bind});
}

void BindingRegistry::Declare(std::string fullName) { Declared().insert(std::move(fullName)); }

void BindingRegistry::BindAll(State& state) {
    Binder binder(state);
    for (const auto& entry : Sorted()) entry.bind(binder);
}

bool BindingRegistry::IsDeclaredType(std::string_view fullName) { return Declared().contains(fullName); }

void BindingRegistry::WriteApiDocs(const std::string& folder) {
    ScriptLoader loader{ScriptLoader::NotCurrent{}};
    State state(&loader);
    BindAll(state);
    std::filesystem::create_directories(folder);
    DocWriter::WriteMarkdown(state.Record(), std::filesystem::path(folder) / "api.md");
    DocWriter::WriteAnnotations(state.Record(), std::filesystem::path(folder) / "lua");
}

}  // namespace lua
