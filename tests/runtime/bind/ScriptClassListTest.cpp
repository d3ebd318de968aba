// The host classes scripts see, against the list the scripts are written for: each is bound, except
// the ones whose subsystems are still to come, which are named here with what they wait for (and
// must leave this list once they are bound).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "runtime/BindRecord.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"

namespace {

const std::vector<std::string> kHostClasses = {
    "AndroidShareSDK", "AudioPoolManager", "BatteryUtility", "DeviceUtility", "EventTriggerListener",
    "ExceptionUtility", "FileUtility", "GallerySDK", "GMEIMSDK", "GridCell", "GridView", "IIMSDK", "IMSDKHelper",
    "iOSShareSDK", "LBSService", "LocationUtility", "NumberUtility", "OneLog", "PbHelper", "PCShareSDK",
    "RealIpService", "RubPokerUtility", "SafetyHelper", "ShareSDKHelper", "SimulationIMSDK", "StatisticalSDK",
    "StringUtility", "TextureUtility", "TimeUtility", "UrlSpritePoolManager", "UserManager",
    "Thistlecombe.ByteBuffer", "Thistlecombe.GameManager", "Thistlecombe.LuaBehaviour", "Thistlecombe.LuaHelper",
    "Thistlecombe.LuaManager", "Thistlecombe.ResourceManager", "Thistlecombe.SoundManager", "Thistlecombe.Util",
};

// One class of each kind of engine object the scripts use.
const std::vector<std::string> kEngineClasses = {
    "engine.GameObject", "engine.Transform", "engine.RectTransform", "engine.Canvas", "engine.Button",
    "engine.Text", "engine.Image", "engine.ScrollRect", "engine.GridLayoutGroup", "engine.WebRequest",
    "engine.AssetBundle", "engine.Texture2D", "engine.Sprite", "engine.AudioClip", "engine.AudioSource", "engine.Screen",
    "engine.Time", "engine.Input", "engine.PlayerPrefs", "engine.Tween", "engine.Camera", "engine.BoxCollider2D",
    "engine.CircleCollider2D", "engine.Physics2DRaycaster", "engine.Animator",
};

// Not bound yet, and what they come with.
const std::map<std::string, std::string> kStillToCome = {
};

TEST(ScriptClassList, EveryListedClassIsBoundOrNamedAsStillToCome) {
    lua::State state;
    state.OpenLibs();
    lua::BindingRegistry::BindAll(state);
    const lua::BindRecord& record = lua::Binder(state).record();
    for (const auto* list : {&kHostClasses, &kEngineClasses}) {
        for (const auto& name : *list) {
            const bool bound = record.GetType(name) != nullptr;
            const auto pending = kStillToCome.find(name);
            if (pending == kStillToCome.end()) EXPECT_TRUE(bound) << name << " is not bound";
            else EXPECT_FALSE(bound) << name << " is bound now: take it off the list of those still to come ("
                                     << pending->second << ")";
        }
    }
}

}  // namespace
