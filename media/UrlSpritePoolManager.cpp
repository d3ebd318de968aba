#include "media/UrlSpritePoolManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <system_error>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/image/ImageDecoder.h"
#include "engine/image/PngWriter.h"
#include "engine/io/AtomicFile.h"
#include "engine/web/WebRequest.h"
#include "media/FileUtility.h"
#include "media/TextureUtility.h"
#include "util/StringUtility.h"

namespace {

const bool registered = engine::ComponentRegistry::Register<UrlSpritePoolManager>();

// A file:// URL of an absolute path, every byte but the unreserved ones and "/" percent-encoded, so a
// folder with a space or a "%" in its name reads back as itself.
std::string FileUrl(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            url += c;
        } else {
            url += '%';
            url += kHex[u >> 4];
            url += kHex[u & 0x0F];
        }
    }
    return url;
}

// The picture as PNG bytes (straight RGBA, which PngWriter takes).
std::vector<std::uint8_t> PngOf(const engine::Texture2D& texture) {
    const std::vector<std::uint8_t>& raw = texture.GetRawTextureData();
    if (texture.format() == engine::TextureFormat::RGBA32) return engine::PngWriter::Encode(texture.width(), texture.height(), raw);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(raw.size() / 3 * 4);
    for (std::size_t i = 0; i + 2 < raw.size(); i += 3) rgba.insert(rgba.end(), {raw[i], raw[i + 1], raw[i + 2], 255});
    return engine::PngWriter::Encode(texture.width(), texture.height(), rgba);
}

}  // namespace

std::string UrlSpritePoolManager::GetCachePath(const std::string& url) {
    return engine::Application::persistentDataPath() + NET_CACHE_FOLDER_PATH + StringUtility::GetMd5Value(url);
}

void UrlSpritePoolManager::Start() {
    _localFolder = engine::Application::persistentDataPath() + NET_CACHE_FOLDER_PATH;
    FileUtility::CreateDirectory(_localFolder);  // a failure only means pictures are fetched each run
}

std::int32_t UrlSpritePoolManager::NormalisedLimit(std::int32_t maxSize) {
    if (maxSize >= 1 || maxSize == -1) return maxSize;
    engine::Debug::LogWarning("UrlSpritePoolManager: a width limit of " + std::to_string(maxSize) +
                              " is no limit (-1 is the way to say so)");
    return -1;
}

engine::Sprite* UrlSpritePoolManager::CachedSprite(const std::string& url, std::int32_t maxSize) const {
    const auto found = _spriteCache.find({url, maxSize});
    return found == _spriteCache.end() ? nullptr : found->second.TryGet();
}

void UrlSpritePoolManager::SafeCallback(engine::Image* image, engine::Sprite* sp, const lua::Function& luaFunc) {
    if (image && !image->IsDestroyPending()) image->SetOverrideSprite(sp);
    if (luaFunc.IsAlive()) luaFunc.Call();
}

void UrlSpritePoolManager::LoadImage(engine::Image* image, const std::string& url, lua::Function luaFunc,
                                     std::int32_t maxSize) {
    if (!image) return;
    image->SetOverrideSprite(nullptr);
    if (url.empty()) return;
    maxSize = NormalisedLimit(maxSize);
    if (engine::Sprite* cached = CachedSprite(url, maxSize)) {
        SafeCallback(image, cached, luaFunc);
        return;
    }
    _urlQueue.emplace_back(image, url, std::move(luaFunc), maxSize);
    if (!_currentItem) ContinueDownload();
}

void UrlSpritePoolManager::ContinueDownload() {
    if (_urlQueue.empty()) {
        _currentItem.reset();
        return;
    }
    _currentItem = std::move(_urlQueue.front());
    _urlQueue.pop_front();
    CheckDownload();
}

void UrlSpritePoolManager::CheckDownload() {
    // Items whose picture an earlier item has brought meanwhile are served at once, in a loop rather
    // than through ContinueDownload, so a long run of them does not nest calls.
    while (_currentItem) {
        engine::Sprite* cached = CachedSprite(_currentItem->url, _currentItem->maxSize);
        if (!cached) {
            StartRoutine(LoadTexture(_currentItem->url, _currentItem->maxSize,
                                     [this](engine::Texture2D* texture) { OnDownloaded(texture); }));
            return;
        }
        const DownloadItem item = std::move(*_currentItem);
        if (_urlQueue.empty()) {
            _currentItem.reset();
        } else {
            _currentItem = std::move(_urlQueue.front());
            _urlQueue.pop_front();
        }
        try {
            SafeCallback(item.image.TryGet(), cached, item.func);
        } catch (const std::exception& e) {
            engine::Debug::LogException(e);
        }
    }
}

void UrlSpritePoolManager::OnDownloaded(engine::Texture2D* texture) {
    if (texture && _currentItem) {
        engine::Sprite& sprite = engine().AddAsset(std::make_unique<engine::Sprite>(*texture, texture->name()));
        _spriteCache[{_currentItem->url, _currentItem->maxSize}] = engine::Handle<engine::Sprite>(sprite);
        try {
            SafeCallback(_currentItem->image.TryGet(), &sprite, _currentItem->func);
        } catch (const std::exception& e) {
            // The script's error is its own; the queue goes on.
            engine::Debug::LogException(e);
        }
    }
    ContinueDownload();
}

engine::Routine UrlSpritePoolManager::Fetch(std::string address, std::unique_ptr<engine::Texture2D>& texture,
                                            std::string& error) {
    std::unique_ptr<engine::WebRequest> request;
    try {
        request = engine::WebRequest::Get(engine(), address);
        engine::WebRequestSettings settings = request->GetSettings();
        settings.totalSeconds = _limits.totalSeconds;
        settings.stallSeconds = _limits.stallSeconds;
        settings.maxMemoryBody = _limits.maxBodyBytes;
        request->SetSettings(settings);
    } catch (const std::exception& e) {
        error = e.what();
        co_return;
    }
    co_await request->Send();
    if (request->IsError()) {
        error = request->Error();
        co_return;
    }
    try {
        texture = engine::Texture2D::FromImage(request->Bytes(), address);
    } catch (const std::exception& e) {
        error = std::string("not a picture: ") + e.what();
    }
}

engine::Routine UrlSpritePoolManager::LoadTexture(std::string url, std::int32_t maxSize, TextureCallback cb) {
    const std::string cachePath = GetCachePath(url);
    std::unique_ptr<engine::Texture2D> texture;
    std::string error;
    std::error_code ec;
    if (std::filesystem::is_regular_file(cachePath, ec)) {
        co_await Fetch(FileUrl(cachePath), texture, error);
        if (!texture) {
            engine::Debug::LogWarning("UrlSpritePoolManager: the cached copy " + cachePath + " of " + url +
                                      " is damaged (" + error + "); it is deleted and fetched again");
            std::filesystem::remove(cachePath, ec);
            error.clear();
        }
    }
    if (!texture) {
        co_await Fetch(url, texture, error);
        if (!texture) {
            engine::Debug::LogWarning("UrlSpritePoolManager: cannot show " + url + ": " + error);
            cb(nullptr);
            co_return;
        }
        try {
            engine::WriteFileAtomically(cachePath, PngOf(*texture));
        } catch (const std::exception& e) {
            // Shown all the same; it is only fetched again next run.
            engine::Debug::LogWarning(std::string("UrlSpritePoolManager: cannot keep a copy: ") + e.what());
        }
    }
    texture->SetName(url);
    if (maxSize == -1 || texture->width() <= maxSize) {
        cb(&engine().AddAsset(std::move(texture)));
        co_return;
    }
    // The whole picture goes once its reduced copy is made.
    const float scaledHeight =
        static_cast<float>(maxSize) * static_cast<float>(texture->height()) / static_cast<float>(texture->width());
    cb(TextureUtility::ScaleTexture(*texture, maxSize, std::max(1, static_cast<int>(scaledHeight))));
}
