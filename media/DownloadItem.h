#pragma once
// One LoadImage call of UrlSpritePoolManager that missed the memory table: where the picture goes,
// which picture, whom to tell and how wide it may be. Kept in the manager's queue until its turn.

#include <cstdint>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "runtime/Function.h"

struct DownloadItem {
    DownloadItem() = default;
    DownloadItem(engine::Image* image, std::string url, lua::Function func, std::int32_t maxSize)
        : image(image), url(std::move(url)), func(std::move(func)), maxSize(maxSize) {}

    // The image may be destroyed while the item waits; it then reads as absent.
    engine::Handle<engine::Image> image;
    std::string url;
    // Called with no arguments once the picture is set; an unset function is none.
    lua::Function func;
    // The widest the picture may be shown, in pixels; -1: no limit.
    std::int32_t maxSize = 128;
};
