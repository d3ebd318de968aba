#pragma once
// Names an engine object type once, in its class: the name TypeName() returns and, for a component,
// the one it is registered under (ComponentRegistry::Register<T>()), which scene files and scripts'
// AddComponent use.
//
//   class Canvas : public Behaviour {
//   public:
//       ENGINE_TYPE_NAME("Canvas")
//       ...

#include <string>

#define ENGINE_TYPE_NAME(name)                       \
    static constexpr const char* kTypeName = name;   \
    std::string TypeName() const override { return kTypeName; }
