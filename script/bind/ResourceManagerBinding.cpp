// Thistlecombe.ResourceManager, the asset bundle manager, and its accessor LuaHelper.GetResourceManager.
//
// Each load family takes a function called with the array of loaded objects (nil in the place of an
// asset the bundle does not hold), or a function and a parameter, called with (objects, param).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/Function.h"
#include "runtime/Value.h"
#include "script/LuaHelper.h"
#include "script/ResourceManager.h"

namespace Thistlecombe {

namespace {

using Names = std::vector<std::string>;
using Callback = ResourceManager::AssetsCallback;
using Member = void (ResourceManager::*)(const std::string&, Names, Callback);
using ScriptMember = void (ResourceManager::*)(const std::string&, Names, lua::Function, lua::Value);

// Binds one load family: (abName, assetNames, action) and (abName, assetNames, func, param).
void BindFamily(lua::ClassBuilder<ResourceManager>& cls, const std::string& name, Member withAction,
                ScriptMember withScript) {
    cls.Method(name,
               [withAction](ResourceManager& r, const std::string& abName, Names assetNames, Callback action) {
                   (r.*withAction)(abName, std::move(assetNames), std::move(action));
               },
               {"abName", "assetNames", "action"})
        .Method(name,
                [withScript](ResourceManager& r, const std::string& abName, Names assetNames, lua::Function func,
                             lua::Value param) {
                    (r.*withScript)(abName, std::move(assetNames), std::move(func), std::move(param));
                },
                {"abName", "assetNames", "func", "param"});
}

void Bind(lua::Binder& b) {
    auto cls = b.Class<ResourceManager>("Thistlecombe.ResourceManager");
    cls.Base<engine::Behaviour>()
        .Method("Initialize", &ResourceManager::Initialize, {"manifestName", "initOK"})
        .Method("LoadPrefab",
                [](ResourceManager& r, const std::string& abName, const std::string& assetName, Callback action) {
                    r.LoadPrefab(abName, assetName, std::move(action));
                },
                {"abName", "assetName", "action"});
    BindFamily(cls, "LoadPrefab", &ResourceManager::LoadPrefab, &ResourceManager::LoadPrefab);
    BindFamily(cls, "LoadSprite", &ResourceManager::LoadSprite, &ResourceManager::LoadSprite);
    BindFamily(cls, "LoadTexture", &ResourceManager::LoadTexture, &ResourceManager::LoadTexture);
    BindFamily(cls, "LoadTextAsset", &ResourceManager::LoadTextAsset, &ResourceManager::LoadTextAsset);
    cls.Method("UnloadAssetBundle",
               [](ResourceManager& r, const std::string& abName, std::optional<bool> isThorough) {
                   r.UnloadAssetBundle(abName, isThorough.value_or(false));
               },
               {"abName", "isThorough"});
    b.Class<LuaHelper>("Thistlecombe.LuaHelper")
        .StaticMethod("GetResourceManager", [] { return LuaHelper::Service<ResourceManager>(); });
}

const lua::BindingRegistrar registrar{"Thistlecombe.ResourceManager", Bind};

}  // namespace

}  // namespace Thistlecombe
