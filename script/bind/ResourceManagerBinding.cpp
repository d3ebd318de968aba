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
// `assets` names what the family loads ("prefabs"), for the descriptions.
void BindFamily(lua::ClassBuilder<ResourceManager>& cls, const std::string& name, const std::string& assets,
                Member withAction, ScriptMember withScript) {
    const std::string loads =
        "Loads the " + assets + " `assetNames` from the bundle `abName` (its dependencies first)";
    cls.Method(name,
               [withAction](ResourceManager& r, const std::string& abName, Names assetNames, Callback action) {
                   (r.*withAction)(abName, std::move(assetNames), std::move(action));
               },
               {"abName", "assetNames", "action"})
        .Doc(loads + " and hands them to `action` in a later frame, nil where the bundle has no such asset.",
             {{"abName", "a bundle path, or the last segment of one the hall manifest lists"},
              {"action", "host function receiving the loaded objects in the order of the names"}})
        .Method(name,
                [withScript](ResourceManager& r, const std::string& abName, Names assetNames, lua::Function func,
                             lua::Value param) {
                    (r.*withScript)(abName, std::move(assetNames), std::move(func), std::move(param));
                },
                {"abName", "assetNames", "func", "param"})
        .Doc(loads + " and calls `func`(objects, param) in a later frame, nil where the bundle has no such asset.",
             {{"abName", "a bundle path, or the last segment of one the hall manifest lists"},
              {"param", "any value, handed back to func"}});
}

void Bind(lua::Binder& b) {
    auto cls = b.Class<ResourceManager>("Thistlecombe.ResourceManager");
    cls.Base<engine::Behaviour>()
        .Method("Initialize", &ResourceManager::Initialize, {"manifestName", "initOK"})
        .Doc("Loads the hall's manifest bundle and records its manifest, then calls `initOK`; a manifest that "
             "cannot be loaded leaves it uncalled.",
             {{"manifestName", "the manifest bundle's name, as \"hall\""},
              {"initOK", "function called once the manifest is in, or nil"}})
        .Method("LoadPrefab",
                [](ResourceManager& r, const std::string& abName, const std::string& assetName, Callback action) {
                    r.LoadPrefab(abName, assetName, std::move(action));
                },
                {"abName", "assetName", "action"})
        .Doc("Loads the prefab `assetName` from the bundle `abName` (its dependencies first) and hands it to "
             "`action` in a later frame.",
             {{"abName", "a bundle path, or the last segment of one the hall manifest lists"},
              {"action", "host function receiving the loaded objects"}});
    BindFamily(cls, "LoadPrefab", "prefabs", &ResourceManager::LoadPrefab, &ResourceManager::LoadPrefab);
    BindFamily(cls, "LoadSprite", "sprites", &ResourceManager::LoadSprite, &ResourceManager::LoadSprite);
    BindFamily(cls, "LoadTexture", "textures", &ResourceManager::LoadTexture, &ResourceManager::LoadTexture);
    BindFamily(cls, "LoadTextAsset", "text assets", &ResourceManager::LoadTextAsset, &ResourceManager::LoadTextAsset);
    cls.Method("UnloadAssetBundle",
               [](ResourceManager& r, const std::string& abName, std::optional<bool> isThorough) {
                   r.UnloadAssetBundle(abName, isThorough.value_or(false));
               },
               {"abName", "isThorough"})
        .Doc("Unloads the bundle and its recorded dependencies.",
             {{"abName", "a bundle path, or the last segment of one the hall manifest lists"},
              {"isThorough", "true also destroys every asset loaded from them; false or nil keeps them usable"}});
    b.Class<LuaHelper>("Thistlecombe.LuaHelper")
        .StaticMethod("GetResourceManager", [] { return LuaHelper::Service<ResourceManager>(); })
        .Doc("The asset bundle manager, or nil when the host has none.");
}

const lua::BindingRegistrar registrar{"Thistlecombe.ResourceManager", Bind};

}  // namespace

}  // namespace Thistlecombe
