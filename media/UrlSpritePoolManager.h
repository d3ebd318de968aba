#pragma once
// Shows remote pictures in UI images by URL. A service on the host's object (Game adds it second,
// after the socket service); scripts reach it with LuaHelper.GetUrlSpritePoolManager:
//
//   manager:LoadImage(avatar, "http://.../face.png", function() ... end, 96)
//
// Every picture shown stays in a memory table for the run, keyed by its URL and its width limit, so a
// request with another limit is never served a copy reduced for someone else. Every downloaded
// picture is kept on disk whole, as PNG, at GetCachePath(url) below the persistent data folder; the
// width limit of each request is applied when the picture is loaded. A cache file that no longer
// decodes is deleted and the picture fetched again. Pictures are fetched one at a time, first in first
// out, each within FetchLimits (a total time and a body size), so a server that answers a byte a
// minute holds the queue only until the time is up. A failed fetch sets nothing, calls nothing and is
// not remembered; the next item is served. Main thread only.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeName.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/ui/Image.h"
#include "media/DownloadItem.h"
#include "runtime/Function.h"

class UrlSpritePoolManager : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("UrlSpritePoolManager")

    // The cache folder below the persistent data path.
    static constexpr const char* NET_CACHE_FOLDER_PATH = "/NetCache/";
    // The width limit of a request that names none.
    static constexpr std::int32_t kDefaultMaxSize = 128;

    // How long a picture request may take and how large its body may be; past either it fails like a
    // refused connection and the queue goes on.
    struct FetchLimits {
        double totalSeconds = 20;
        double stallSeconds = 10;
        std::uint64_t maxBodyBytes = std::uint64_t{16} << 20;
    };

    // The persistent data path + "/NetCache/" + the MD5 of the URL's bytes (32 lower-case digits).
    static std::string GetCachePath(const std::string& url);

    // Shows the picture at `url` in `image`: from memory within this call, else from the disk cache or
    // the network in a later frame, then calls `luaFunc` (when set). The image shows its own sprite
    // until then, and for good when the fetch fails. A null image does nothing; an empty URL only
    // clears the image's override sprite. `maxSize` -1 is no limit; any other value below 1 is taken
    // as -1 with a warning.
    void LoadImage(engine::Image* image, const std::string& url, lua::Function luaFunc = {},
                   std::int32_t maxSize = kDefaultMaxSize);
    // Sets `sp` as the image's override sprite when the image is still alive, then calls `luaFunc`
    // (when set) with no arguments, also when the image is gone. A script error in `luaFunc` reaches
    // the caller.
    static void SafeCallback(engine::Image* image, engine::Sprite* sp, const lua::Function& luaFunc);

    void SetFetchLimits(const FetchLimits& limits) { _limits = limits; }
    const FetchLimits& GetFetchLimits() const { return _limits; }

    // The cache folder, set at start; empty before.
    const std::string& LocalFolder() const { return _localFolder; }
    // Whether an item is being served, and how many wait behind it.
    bool IsBusy() const { return _currentItem.has_value(); }
    std::size_t QueuedCount() const { return _urlQueue.size(); }
    // The sprite the memory table holds for `url` at width limit `maxSize`, or nullptr.
    engine::Sprite* CachedSprite(const std::string& url, std::int32_t maxSize = kDefaultMaxSize) const;

protected:
    void Start() override;

private:
    using CacheKey = std::pair<std::string, std::int32_t>;
    // A texture (an engine asset) or none, handed over once the fetch routine is done.
    using TextureCallback = std::function<void(engine::Texture2D*)>;

    static std::int32_t NormalisedLimit(std::int32_t maxSize);
    void CheckDownload();
    void ContinueDownload();
    engine::Routine LoadTexture(std::string url, std::int32_t maxSize, TextureCallback cb);
    // The picture at `address` decoded, or none with the reason in `error`.
    engine::Routine Fetch(std::string address, std::unique_ptr<engine::Texture2D>& texture, std::string& error);
    void OnDownloaded(engine::Texture2D* texture);

    std::string _localFolder;
    std::map<CacheKey, engine::Handle<engine::Sprite>> _spriteCache;
    std::deque<DownloadItem> _urlQueue;
    std::optional<DownloadItem> _currentItem;
    FetchLimits _limits;
};
