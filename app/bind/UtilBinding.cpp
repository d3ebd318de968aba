// Thistlecombe.Util: the data folders, small conversions and file helpers, and the call bridge.

#include <cmath>
#include <optional>
#include <vector>

#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace Thistlecombe {

namespace {

bool IsWhole(double v) { return std::isfinite(v) && std::trunc(v) == v; }

// Random(min, max) over whole numbers draws an integer (max exclusive); otherwise a float (inclusive).
double Random(double min, double max) {
    if (IsWhole(min) && IsWhole(max) && std::abs(min) <= 2147483647.0 && std::abs(max) <= 2147483647.0)
        return Util::Random(static_cast<std::int32_t>(min), static_cast<std::int32_t>(max));
    return Util::Random(static_cast<float>(min), static_cast<float>(max));
}

void Bind(lua::Binder& b) {
    b.Class<Util>("Thistlecombe.Util")
        .StaticMethod("Int", lua::Resolve<std::int32_t(const std::string&)>(&Util::Int), {"o"})
        .StaticMethod("Int", lua::Resolve<std::int32_t(bool)>(&Util::Int), {"o"})
        .StaticMethod("Int", lua::Resolve<std::int32_t(double)>(&Util::Int), {"o"})
        .StaticMethod("Float", lua::Resolve<float(const std::string&)>(&Util::Float), {"o"})
        .StaticMethod("Float", lua::Resolve<float(double)>(&Util::Float), {"o"})
        .StaticMethod("Long", lua::Resolve<std::int64_t(const std::string&)>(&Util::Long), {"o"})
        .StaticMethod("Long", lua::Resolve<std::int64_t(double)>(&Util::Long), {"o"})
        .StaticMethod("Random", Random, {"min", "max"})
        .StaticMethod("Uid", &Util::Uid, {"uid"})
        .StaticMethod("GetTime", [] { return static_cast<double>(Util::GetTime()); })
        .StaticMethod("Child", lua::Resolve<engine::GameObject*(engine::GameObject*, const std::string&)>(&Util::Child),
                      {"go", "subnode"})
        .StaticMethod("Child", lua::Resolve<engine::GameObject*(engine::Transform*, const std::string&)>(&Util::Child),
                      {"go", "subnode"})
        .StaticMethod("Peer", lua::Resolve<engine::GameObject*(engine::GameObject*, const std::string&)>(&Util::Peer),
                      {"go", "subnode"})
        .StaticMethod("Peer", lua::Resolve<engine::GameObject*(engine::Transform*, const std::string&)>(&Util::Peer),
                      {"go", "subnode"})
        .StaticMethod("ClearChild", &Util::ClearChild, {"go"})
        .StaticMethod("CreateDirectory", &Util::CreateDirectory, {"path"})
        .StaticMethod("DeleteDirectory", &Util::DeleteDirectory, {"path"})
        .StaticMethod("ClearDirectory", &Util::ClearDirectory, {"path"})
        .StaticMethod("HasFile", &Util::HasFile, {"path"})
        .StaticMethod("RemoveFile", &Util::RemoveFile, {"path"})
        .StaticMethod("RenameFile", &Util::RenameFile, {"path", "newpath"})
        .StaticMethod("GetFileText", &Util::GetFileText, {"path"})
        .StaticProperty("NetAvailable", &Util::NetAvailable)
        .StaticProperty("IsWifi", &Util::IsWifi)
        .StaticMethod("ClearMemory", &Util::ClearMemory)
        .StaticMethod("CheckEnvironment", &Util::CheckEnvironment)
        .StaticMethod("CheckRuntimeFile", &Util::CheckRuntimeFile)
        .StaticMethod("GetPlatform", &Util::GetPlatform)
        .StaticProperty("DataPath", &Util::DataPath)
        .StaticMethod("AppContentPath", &Util::AppContentPath)
        .StaticMethod("GetRelativePath", &Util::GetRelativePath)
        .StaticMethod("CallMethod",
                      [](const std::string& module, const std::string& func, std::optional<std::vector<lua::Value>> args) {
                          return args ? Util::CallMethod(module, func, *args) : Util::CallMethod(module, func);
                      },
                      {"module", "func", "args"});
}

const lua::BindingRegistrar registrar{"Thistlecombe.Util", Bind};

}  // namespace

}  // namespace Thistlecombe
