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
        .Doc("The text parsed as a 32-bit integer; raises an error for other text or a value out of range.",
             {{"o", "decimal text"}})
        .StaticMethod("Int", lua::Resolve<std::int32_t(bool)>(&Util::Int), {"o"})
        .Doc("1 for true, 0 for false.", {{"o", "a boolean"}})
        .StaticMethod("Int", lua::Resolve<std::int32_t(double)>(&Util::Int), {"o"})
        .Doc("The number rounded to a 32-bit integer, halves to even; raises an error out of range.",
             {{"o", "a number"}})
        .StaticMethod("Float", lua::Resolve<float(const std::string&)>(&Util::Float), {"o"})
        .Doc("The text parsed as a number, in single precision rounded to 2 decimals (halves to even).",
             {{"o", "decimal text"}})
        .StaticMethod("Float", lua::Resolve<float(double)>(&Util::Float), {"o"})
        .Doc("The number in single precision rounded to 2 decimals (halves to even).", {{"o", "a number"}})
        .StaticMethod("Long", lua::Resolve<std::int64_t(const std::string&)>(&Util::Long), {"o"})
        .Doc("The text parsed as a 64-bit integer; raises an error for other text or a value out of range.",
             {{"o", "decimal text"}})
        .StaticMethod("Long", lua::Resolve<std::int64_t(double)>(&Util::Long), {"o"})
        .Doc("The number rounded to a 64-bit integer, halves to even; raises an error out of range.",
             {{"o", "a number"}})
        .StaticMethod("Random", Random, {"min", "max"})
        .Doc("A random integer from `min` inclusive to `max` exclusive when both are whole numbers, else a random "
             "number from `min` to `max` inclusive.")
        .StaticMethod("Uid", &Util::Uid, {"uid"})
        .Doc("The part of the text after its last \"_\", or all of it.")
        .StaticMethod("GetTime", [] { return static_cast<double>(Util::GetTime()); })
        .Doc("Milliseconds since 1970-01-01 00:00 UTC, whole.")
        .StaticMethod("Child", lua::Resolve<engine::GameObject*(engine::GameObject*, const std::string&)>(&Util::Child),
                      {"go", "subnode"})
        .Doc("The object at the \"/\" path below the object, or nil.",
             {{"go", "the object searched from"}, {"subnode", "path of names, as \"Panel/OK\""}})
        .StaticMethod("Child", lua::Resolve<engine::GameObject*(engine::Transform*, const std::string&)>(&Util::Child),
                      {"go", "subnode"})
        .Doc("The object at the \"/\" path below the transform's object, or nil.",
             {{"go", "the transform searched from"}, {"subnode", "path of names, as \"Panel/OK\""}})
        .StaticMethod("Peer", lua::Resolve<engine::GameObject*(engine::GameObject*, const std::string&)>(&Util::Peer),
                      {"go", "subnode"})
        .Doc("The object at the \"/\" path below the object's parent, or nil.",
             {{"go", "the object whose parent is searched"}, {"subnode", "path of names, as \"Panel/OK\""}})
        .StaticMethod("Peer", lua::Resolve<engine::GameObject*(engine::Transform*, const std::string&)>(&Util::Peer),
                      {"go", "subnode"})
        .Doc("The object at the \"/\" path below the transform's parent, or nil.",
             {{"go", "the transform whose parent is searched"}, {"subnode", "path of names, as \"Panel/OK\""}})
        .StaticMethod("ClearChild", &Util::ClearChild, {"go"})
        .Doc("Destroys every child of the object, last child first; nothing for nil.")
        .StaticMethod("CreateDirectory", &Util::CreateDirectory, {"path"})
        .Doc("Creates the folder part of the path (everything before its last \"/\") when it is missing.")
        .StaticMethod("DeleteDirectory", &Util::DeleteDirectory, {"path"})
        .Doc("Deletes the folder and everything in it, if it exists.")
        .StaticMethod("ClearDirectory", &Util::ClearDirectory, {"path"})
        .Doc("Deletes the folder with its contents and creates it again empty.")
        .StaticMethod("HasFile", &Util::HasFile, {"path"})
        .Doc("Whether the file exists.")
        .StaticMethod("RemoveFile", &Util::RemoveFile, {"path"})
        .Doc("Deletes the file if it exists.")
        .StaticMethod("RenameFile", &Util::RenameFile, {"path", "newpath"})
        .Doc("Moves the file to `newpath`, replacing a file there; nothing when `path` does not exist.")
        .StaticMethod("GetFileText", &Util::GetFileText, {"path"})
        .Doc("A whole file as text without a UTF-8 byte-order mark; raises an error when it is missing or "
             "unreadable.")
        .StaticProperty("NetAvailable", &Util::NetAvailable)
        .Doc("Whether the device reports any network reachability.")
        .StaticProperty("IsWifi", &Util::IsWifi)
        .Doc("Whether the device reaches the network through a local-area (Wi-Fi or cable) network.")
        .StaticMethod("ClearMemory", &Util::ClearMemory)
        .Doc("Releases assets nothing references any more, then runs a full collection of the script state.")
        .StaticMethod("CheckEnvironment", &Util::CheckEnvironment)
        .Doc("Always true.")
        .StaticMethod("CheckRuntimeFile", &Util::CheckRuntimeFile)
        .Doc("A development check of the authoring editor; 0 everywhere else.")
        .StaticMethod("GetPlatform", &Util::GetPlatform)
        .Doc("The platform's name: \"ANDROID\", \"IOS\", \"WIN32\", \"OSX\" or \"UNKNOWN\".")
        .StaticProperty("DataPath", &Util::DataPath)
        .Doc("The folder for extracted and downloaded data, ending in \"/\"; each module has a sub-folder.")
        .StaticMethod("AppContentPath", &Util::AppContentPath)
        .Doc("Where the data packaged with the application is, ending in \"/\" (a jar:file URL on Android).")
        .StaticMethod("GetRelativePath", &Util::GetRelativePath)
        .Doc("The URL prefix asset bundles are loaded from (\"file:///\" + DataPath on a device).")
        .StaticMethod("CallMethod",
                      [](const std::string& module, const std::string& func, std::optional<std::vector<lua::Value>> args) {
                          return args ? Util::CallMethod(module, func, *args) : Util::CallMethod(module, func);
                      },
                      {"module", "func", "args"})
        .Doc("The results of the script function `module`.`func` called with `args`, or nil when there is no such "
             "function or no script host; a script error is raised.",
             {{"module", "script module name, as \"Game\""}, {"func", "function name in the module"},
              {"args", "list of arguments, or nil for none"}});
}

const lua::BindingRegistrar registrar{"Thistlecombe.Util", Bind};

}  // namespace

}  // namespace Thistlecombe
