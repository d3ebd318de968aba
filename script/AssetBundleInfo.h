#pragma once
// A bundle the asset bundle manager holds in memory, with the number of times it has been used: once
// for every asset request served from it and once whenever a bundle load finds it already loaded as
// one of its dependencies. Unloading does not consult the count; it is kept for diagnostics.

#include <memory>
#include <utility>

#include "engine/assets/AssetBundle.h"

namespace Thistlecombe {

class AssetBundleInfo {
public:
    explicit AssetBundleInfo(std::unique_ptr<engine::AssetBundle> assetBundle) : m_AssetBundle(std::move(assetBundle)) {}

    std::unique_ptr<engine::AssetBundle> m_AssetBundle;  // owned until the manager unloads it
    int m_ReferencedCount = 0;
};

}  // namespace Thistlecombe
