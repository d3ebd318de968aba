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
        .Doc("The cache folder below the persistent data path.")
        .StaticMethod("GetCachePath", &UrlSpritePoolManager::GetCachePath, {"url"})
        .Doc("Where a picture of that URL is cached: the persistent data path + \"/NetCache/\" + the URL's MD5.")
        .Method("LoadImage",
                [](UrlSpritePoolManager& m, engine::Image* image, const std::string& url, Script luaFunc, std::int32_t maxSize) {
                    m.LoadImage(image, url, luaFunc.value_or(lua::Function{}), maxSize);
                },
                {"image", "url", "luaFunc", "maxSize"})
        .Doc("Shows the picture at the URL in the image (from memory at once, else from the disk cache or the "
             "network later), then calls `luaFunc`; a failed fetch changes nothing.",
             {{"luaFunc", "function(), or nil"}, {"maxSize", "width limit in pixels; -1 for none"}})
        .Method("LoadImage",
                [](UrlSpritePoolManager& m, engine::Image* image, const std::string& url, Script luaFunc) {
                    m.LoadImage(image, url, luaFunc.value_or(lua::Function{}));
                },
                {"image", "url", "luaFunc"})
        .Doc("The same without a width limit.", {{"luaFunc", "function(), or nil"}})
        .Method("LoadImage",
                [](UrlSpritePoolManager& m, engine::Image* image, const std::string& url) { m.LoadImage(image, url); },
                {"image", "url"})
        .Doc("The same without a function or a width limit.")
        .StaticMethod("SafeCallback",
                      [](engine::Image* image, engine::Sprite* sp, Script luaFunc) {
                          UrlSpritePoolManager::SafeCallback(image, sp, luaFunc.value_or(lua::Function{}));
                      },
                      {"image", "sp", "luaFunc"})
        .Doc("Sets the sprite as the image's override sprite when the image is alive, then calls `luaFunc`.",
             {{"sp", "the sprite"}, {"luaFunc", "function(), or nil"}})
        .Property("isBusy", &UrlSpritePoolManager::IsBusy)
        .Doc("Whether a picture is being fetched.")
        .Property("queuedCount", [](const UrlSpritePoolManager& m) { return static_cast<std::int64_t>(m.QueuedCount()); })
        .Doc("How many picture requests wait behind the one being fetched.");
    b.Class<Thistlecombe::LuaHelper>("Thistlecombe.LuaHelper")
        .StaticMethod("GetUrlSpritePoolManager", [] { return Thistlecombe::LuaHelper::Service<UrlSpritePoolManager>(); })
        .Doc("The URL image cache, or nil when the host has none.");
}

const lua::BindingRegistrar registrar{"UrlSpritePoolManager", Bind};

}  // namespace
