#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/FontLibrary.h"

namespace {

using engine::Font;
using engine::FontAtlas;

class FontAtlasTest : public ::testing::Test {
protected:
    std::unique_ptr<Font> font = Font::Load(std::string(engine::FontLibrary::kDefaultFontPath));

    // Distinct CJK characters from U+4E00 on.
    static std::vector<FontAtlas::Key> Keys(int count, int size, int from = 0) {
        std::vector<FontAtlas::Key> keys;
        for (int i = 0; i < count; ++i) keys.push_back({static_cast<char32_t>(0x4E00 + from + i), size, Font::kRegular});
        return keys;
    }

    // Every glyph the atlas holds of `keys` shows exactly the font's coverage at its place, inside the
    // atlas, and no two overlap.
    void ExpectIntact(const FontAtlas& atlas, const std::vector<FontAtlas::Key>& keys) {
        std::vector<const FontAtlas::Glyph*> placed;
        for (const auto& key : keys) {
            const FontAtlas::Glyph* g = atlas.Find(key);
            if (!g) continue;
            const Font::Bitmap bitmap = font->Render(key.code, key.size, key.style);
            ASSERT_EQ(g->width, bitmap.width);
            ASSERT_EQ(g->height, bitmap.height);
            ASSERT_LE(g->x + g->width, atlas.width());
            ASSERT_LE(g->y + g->height, atlas.height());
            for (int row = 0; row < g->height; ++row)
                for (int x = 0; x < g->width; ++x)
                    ASSERT_EQ(atlas.pixels()[(g->y + row) * atlas.width() + g->x + x], bitmap.coverage[row * g->width + x])
                        << "glyph U+" << std::hex << static_cast<unsigned>(key.code);
            for (const FontAtlas::Glyph* other : placed)
                ASSERT_TRUE(g->x + g->width <= other->x || other->x + other->width <= g->x ||
                            g->y + g->height <= other->y || other->y + other->height <= g->y);
            placed.push_back(g);
        }
    }
};

TEST_F(FontAtlasTest, GrowsInTurnsAndKeepsEveryGlyphInPlace) {
    FontAtlas atlas(*font, 32, 256);
    const auto keys = Keys(60, 16);
    std::uint64_t version = atlas.version();
    int growths = 0;
    for (const auto& key : keys) {
        ASSERT_TRUE(atlas.Prepare({&key, 1}));
        if (atlas.version() != version) ++growths;
        version = atlas.version();
    }
    EXPECT_EQ(atlas.restarts(), 0);
    EXPECT_GE(growths, 3);
    EXPECT_LE(atlas.width(), 256);
    EXPECT_EQ(atlas.pixels().size(), static_cast<std::size_t>(atlas.width() * atlas.height()));
    ExpectIntact(atlas, keys);
    for (const auto& key : keys) EXPECT_NE(atlas.Find(key), nullptr);
}

TEST_F(FontAtlasTest, AFullAtlasStartsAgainWithTheGlyphsAskedFor) {
    FontAtlas atlas(*font, 64, 64);
    const auto first = Keys(8, 20);
    ASSERT_TRUE(atlas.Prepare(first));
    const std::uint64_t before = atlas.version();
    // One label's worth at a time, until the atlas has no room left.
    for (int from = 8; atlas.restarts() == 0; from += 4) {
        ASSERT_LT(from, 400) << "the atlas never filled up";
        const auto next = Keys(4, 20, from);
        ASSERT_TRUE(atlas.Prepare(next));
        for (const auto& key : next) EXPECT_NE(atlas.Find(key), nullptr);
        ExpectIntact(atlas, next);
    }
    EXPECT_NE(atlas.version(), before);
    EXPECT_EQ(atlas.Find(first[0]), nullptr);  // dropped with the rest when it restarted
    EXPECT_LE(atlas.glyphCount(), 4u);
}

TEST_F(FontAtlasTest, GlyphsThatCannotFitEvenAnEmptyAtlasAreAbsent) {
    FontAtlas atlas(*font, 32, 64);
    const auto keys = Keys(30, 30);
    EXPECT_FALSE(atlas.Prepare(keys));
    std::size_t present = 0;
    for (const auto& key : keys) present += atlas.Find(key) != nullptr;
    EXPECT_GT(present, 0u);
    EXPECT_LT(present, keys.size());
    ExpectIntact(atlas, keys);
    const FontAtlas::Key huge{U'版', Font::kMaxPixelSize, Font::kRegular};
    EXPECT_FALSE(atlas.Prepare({&huge, 1}));
    EXPECT_EQ(atlas.Find(huge), nullptr);
}

TEST_F(FontAtlasTest, SpacesTakeNoRoom) {
    FontAtlas atlas(*font, 32, 32);
    const FontAtlas::Key space{U' ', 200, Font::kRegular};
    ASSERT_TRUE(atlas.Prepare({&space, 1}));
    ASSERT_NE(atlas.Find(space), nullptr);
    EXPECT_EQ(atlas.Find(space)->width, 0);
}

}  // namespace
