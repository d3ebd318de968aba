// What a bundle inflates is bounded by its budget, and an entry that many assets name is inflated once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/image/Texture2D.h"
#include "engine/io/ZipWriter.h"
#include "engine/testing/World.h"
#include "tests/engine/core/EngineLogErrors.h"
#include "tests/engine/image/MediaFiles.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A bundle of one entry `file` named by `count` assets of `type`.
std::unique_ptr<engine::AssetBundle> OneEntryManyNames(const Bytes& content, const std::string& type, int count) {
    // The names run from asset0 to asset(count - 1), and each points at the same archive entry, so
    // repeated inflation of that entry would show up in inflatedBytes.
    nlohmann::json assets = nlohmann::json::array();
    for (int i = 0; i < count; ++i) assets.push_back({{"name", "asset" + std::to_string(i)}, {"type", type}, {"file", "entry"}});
    const nlohmann::json index = {{"name", "many"}, {"assets", assets}};
    engine::ZipWriter writer;
    writer.Add("bundle.json", std::string_view(index.dump()));
    writer.Add("entry", content);
    return engine::AssetBundle::LoadFromMemory(writer.ToBytes(), "many.abpack");
}

class AssetBundleBudget : public EngineLogErrors {
protected:
    engine::testing::World world;
};

TEST_F(AssetBundleBudget, CopiesOfOneHugeEntryStopAtTheBudget) {
    // With 8 MiB for the shared inflated entry and 8 MiB per text copy, n loads cost 8 + 8n MiB.
    // Seven reach 64 exactly; an eighth would need 72, so the remaining nine loads fail with one
    // error each.
    const Bytes zeros(8u << 20, 0);
    auto bundle = OneEntryManyNames(zeros, "text", 16);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->inflateBudget(), engine::AssetBundle::kMaxInflatedBytes);
    bundle->SetInflateBudget(64u << 20);
    int loaded = 0;
    for (int i = 0; i < 16; ++i)
        if (bundle->LoadAsset<engine::TextAsset>("asset" + std::to_string(i), engine::AssetType::Text)) ++loaded;
    // Inflated once (8 MiB), then each text asset's own copy: seven fit into 64 MiB.
    EXPECT_EQ(loaded, 7);
    // Landing exactly on the budget is allowed; only passing it is refused.
    EXPECT_EQ(bundle->inflatedBytes(), 64u << 20);
    ASSERT_EQ(errors.size(), 16u - 7u);
    EXPECT_NE(errors[0].find("the bundle's inflated bytes would pass its budget of 67108864"), std::string::npos) << errors[0];
    EXPECT_EQ(bundle->LoadTextAsset("asset20"), std::nullopt);
}

TEST_F(AssetBundleBudget, AnEntryManyAssetsNameIsInflatedOnce) {
    const Bytes png = media::Png(256, 256);
    auto bundle = OneEntryManyNames(png, "texture", 16);
    ASSERT_NE(bundle, nullptr);
    // Room for one and a half copies of the entry: inflating it a second time would pass the
    // budget and make a later load fail.
    bundle->SetInflateBudget(png.size() + png.size() / 2);
    for (int i = 0; i < 16; ++i)
        EXPECT_NE(bundle->LoadAsset<engine::Texture2D>("asset" + std::to_string(i), engine::AssetType::Texture), nullptr) << i;
    // Sixteen textures leave the count at one entry's size, so decoded pixels are not charged,
    // unlike the copies that text assets keep.
    EXPECT_EQ(bundle->inflatedBytes(), png.size());
    EXPECT_TRUE(errors.empty());
}

TEST_F(AssetBundleBudget, AnEntryLargerThanWhatIsLeftIsRefusedUnread) {
    auto bundle = OneEntryManyNames(Bytes(10u << 20, 'x'), "text", 1);
    ASSERT_NE(bundle, nullptr);
    bundle->SetInflateBudget(1u << 20);
    EXPECT_EQ(bundle->LoadTextAsset("asset0"), std::nullopt);
    // Nothing was charged, so the 10 MiB entry was turned down by its size before inflating. The
    // message below therefore still reports the whole 1 MiB as left.
    EXPECT_EQ(bundle->inflatedBytes(), 0u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("the bundle's inflate budget of 1048576 bytes leaves 1048576"), std::string::npos) << errors[0];
}

}  // namespace
