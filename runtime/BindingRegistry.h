#pragma once
// The process-wide list of script bindings. Every binding source file registers the classes it binds
// with one registrar object at namespace scope, so adding a bound class touches only its own folder:
//
//   // util/bind/StringUtilityBinding.cpp
//   namespace {
//   void Bind(lua::Binder& b) { b.Class<StringUtility>("StringUtility").StaticMethod(...); }
//   const lua::BindingRegistrar registrar{"StringUtility", Bind};
//   }  // namespace
//
// The host binds everything registered into each state it makes (BindAll). Host classes that exist but
// have no binding of their own (the host component "Game", for example) are declared by name, so that
// scripts asking for them by name learn that they exist.
//
// Registration happens during static initialisation; the libraries holding registrars are linked whole
// (see cmake/ThistleTargets.cmake), or the linker would drop the unreferenced registrar objects.

#include <string>
#include <string_view>

namespace lua {

class Binder;
class State;

class BindingRegistry {
public:
    using BindFunction = void (*)(Binder&);

    BindingRegistry() = delete;

    // Binds every registered function into `state`, in the order of their names, so that the result
    // does not depend on the order in which the linker placed the files.
    static void BindAll(State& state);

    // Whether `fullName` is a host class declared without a binding (DeclareType).
    static bool IsDeclaredType(std::string_view fullName);

    // Writes the reference (api.md) and the language-server annotations (lua/) of every registered
    // binding into `folder`. Throws std::runtime_error when a file cannot be written.
    static void WriteApiDocs(const std::string& folder);

private:
    friend class BindingRegistrar;
    friend class TypeDeclaration;
    static void Add(std::string name, BindFunction bind);
    static void Declare(std::string fullName);
};

// Registers one binding function for the life of the process. Define at namespace scope.
class BindingRegistrar {
public:
    BindingRegistrar(const char* name, BindingRegistry::BindFunction bind) { BindingRegistry::Add(name, bind); }
};

// Declares a host class that scripts can name but that has no binding. Define at namespace scope.
class TypeDeclaration {
public:
    explicit TypeDeclaration(const char* fullName) { BindingRegistry::Declare(fullName); }
};

}  // namespace lua
