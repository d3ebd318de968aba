// UrlSpritePoolManager, the URL image cache, and its accessor LuaHelper.GetUrlSpritePoolManager. A
// script may leave out the width limit (128) and the function; a nil function is none.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Image.h"
#include "media/UrlSpritePoolManager.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/Function.h"
#include "script/LuaHelper.h"

namespace {

using Script = std::optional<lua::Function>;

void Bind(lua::Binder& b) {
    b.Class<UrlSpritePoolManager>("UrlSpritePoolManager")
        .Base<engine::Behaviour>()
        .StaticProperty("NET_CACHE_FOLDER_PATH", [] { return std::string(UrlSpritePoolManager::NET_CACHE_FOLDER_PATH); })
        .StaticMethod("GetCachePath", &UrlSpritePoolManager::GetCachePath, {"url"})
        .Method("LoadImage",
                [](UrlSpritePoolManager& m, engine::Image* image, const std::string& url, Script luaFunc, std::int32_t maxSize) {
                    m.LoadImage(image, url, luaFunc.value_or(lua::Function{}), maxSize);
                },
                {"image", "url", "luaFunc", "maxSize"})
        .Method("LoadImage",
                [](UrlSpritePoolManager& m, engine::Image* image, const std::string& url, Script luaFunc) {
                    m.LoadImage(image, url, luaFunc.value_or(lua::Function{}));
                },
                {"image", "url", "luaFunc"})
        .Method("LoadImage",
                [](UrlSpritePoolManager& m, engine::Image* image, const std::string& url) { m.LoadImage(image, url); },
                {"image", "url"})
        .StaticMethod("SafeCallback",
                      [](engine::Image* image, engine::Sprite* sp, Script luaFunc) {
                          UrlSpritePoolManager::SafeCallback(image, sp, luaFunc.value_or(lua::Function{}));
                      },
                      {"image", "sp", "luaFunc"})
        .Property("isBusy", &UrlSpritePoolManager::IsBusy)
        .Property("queuedCount", [](const UrlSpritePoolManager& m) { return static_cast<std::int64_t>(m.QueuedCount()); });
    b.Class<Thistlecombe::LuaHelper>("Thistlecombe.LuaHelper")
        .StaticMethod("GetUrlSpritePoolManager", [] { return Thistlecombe::LuaHelper::Service<UrlSpritePoolManager>(); });
}

const lua::BindingRegistrar registrar{"UrlSpritePoolManager", Bind};

}  // namespace
