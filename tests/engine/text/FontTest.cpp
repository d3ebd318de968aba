#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/testing/TempDir.h"

namespace {

using engine::Font;
using engine::FontLibrary;

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string LoadErrorOf(auto&& action) {
    try {
        action();
    } catch (const Font::LoadError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(Font, TheDefaultCjkFontLoadsWithItsMetrics) {
    auto font = Font::Load(std::string(FontLibrary::kDefaultFontPath));
    EXPECT_EQ(font->familyName(), "WenQuanYi Micro Hei");
    EXPECT_TRUE(font->HasGlyph(U'版'));
    EXPECT_TRUE(font->HasGlyph(U'A'));
    const Font::LineMetrics small = font->Line(14), large = font->Line(28);
    EXPECT_GT(small.ascender, 0);
    EXPECT_GT(small.descender, 0);
    EXPECT_GE(small.lineHeight, small.ascender + small.descender - 0.01f);
    EXPECT_FLOAT_EQ(large.lineHeight, 2 * small.lineHeight);
    // Design advances, scaled: exactly proportional to the size; CJK characters are one em wide.
    EXPECT_FLOAT_EQ(font->Advance(U'版', 28), 2 * font->Advance(U'版', 14));
    EXPECT_FLOAT_EQ(font->Advance(U'版', 20), 20);
    EXPECT_FLOAT_EQ(font->Advance(U'版', 24, Font::kBold), 25);
    EXPECT_FLOAT_EQ(font->Advance(U'版', 24, Font::kItalic), 24);
}

TEST(Font, RendersCoverageAndNothingForASpace) {
    auto font = Font::Load(std::string(FontLibrary::kDefaultFontPath));
    const Font::Bitmap glyph = font->Render(U'版', 32);
    ASSERT_GT(glyph.width, 16);
    ASSERT_GT(glyph.height, 16);
    EXPECT_EQ(glyph.coverage.size(), static_cast<std::size_t>(glyph.width * glyph.height));
    EXPECT_GT(glyph.top, 16);
    EXPECT_EQ(*std::max_element(glyph.coverage.begin(), glyph.coverage.end()), 255);
    const Font::Bitmap bold = font->Render(U'版', 32, Font::kBold);
    const auto ink = [](const Font::Bitmap& b) {
        long sum = 0;
        for (auto c : b.coverage) sum += c;
        return sum;
    };
    EXPECT_GT(ink(bold), ink(glyph));
    EXPECT_EQ(font->Render(U' ', 32).width, 0);
    EXPECT_TRUE(font->Render(U' ', 32).coverage.empty());
}

TEST(Font, KerningComesFromTheFontsTableWhenItHasOne) {
    auto cjk = Font::Load(std::string(FontLibrary::kDefaultFontPath));
    EXPECT_FALSE(cjk->HasKerning());
    EXPECT_EQ(cjk->Kerning(U'A', U'V', 20), 0);
    auto latin = Font::Load(kDejaVu);
    ASSERT_TRUE(latin->HasKerning());
    EXPECT_LT(latin->Kerning(U'A', U'V', 20), 0);
    EXPECT_FLOAT_EQ(latin->Kerning(U'A', U'V', 40), 2 * latin->Kerning(U'A', U'V', 20));
}

TEST(Font, AMissingOrBrokenFileIsALoadErrorNamingIt) {
    engine::testing::TempDir dir;
    const auto missing = dir.path() / "absent.ttf";
    EXPECT_EQ(LoadErrorOf([&] { Font::Load(missing); }), "no font file at " + missing.string());
    const auto text = dir.path() / "notes.ttf";
    std::ofstream(text) << "not a font";
    const std::string error = LoadErrorOf([&] { Font::Load(text); });
    EXPECT_NE(error.find(text.string() + " is not a font that FreeType reads"), std::string::npos) << error;
    EXPECT_EQ(Font::FaceCount(text), 0);
}

TEST(FontLibrary, FindsFontsByFileNameAndByFamilyNameOfAnyFace) {
    FontLibrary library;
    EXPECT_EQ(library.Resolve("WenQuanYi Micro Hei").path, std::string(FontLibrary::kDefaultFontPath));
    EXPECT_EQ(library.Resolve("wqy-microhei").path, std::string(FontLibrary::kDefaultFontPath));
    const FontLibrary::Location mono = library.Resolve("wenquanyi micro hei mono");
    EXPECT_EQ(mono.path, std::string(FontLibrary::kDefaultFontPath));
    EXPECT_EQ(mono.faceIndex, 1);
    EXPECT_EQ(library.Atlas("WenQuanYi Micro Hei Mono").font().familyName(), "WenQuanYi Micro Hei Mono");
    EXPECT_EQ(&library.Atlas("DejaVuSans"), &library.Atlas("dejavusans"));
}

TEST(FontLibrary, AFontFoundNowhereIsAClearError) {
    engine::testing::TempDir dir;
    FontLibrary::Settings settings;
    settings.knownFonts = {{std::string(FontLibrary::kDefaultFont), {dir.path() / "wqy-microhei.ttc", 0}}};
    settings.searchFolders = {dir.path()};
    FontLibrary library(settings);
    const std::string error = LoadErrorOf([&] { library.Atlas(FontLibrary::kDefaultFont); });
    EXPECT_EQ(error, "font \"WenQuanYi Micro Hei\" not found: not at " + (dir.path() / "wqy-microhei.ttc").string() +
                         ", no font file under " + dir.path().string() +
                         " has that name or family name (the Debian package fonts-wqy-microhei installs it)");
    EXPECT_EQ(LoadErrorOf([&] { library.Resolve("Comic"); }),
              "font \"Comic\" not found: no font file under " + dir.path().string() + " has that name or family name");
}

TEST(FontLibrary, AnAddedKnownFontIsTheFallbackOfTheFirstPlace) {
    engine::testing::TempDir dir;
    const auto copy = dir.path() / "fonts" / "DejaVuSans.ttf";
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(kDejaVu, copy);
    FontLibrary::Settings settings;
    settings.knownFonts = {{"Label Font", {dir.path() / "missing.ttf", 0}}};
    settings.searchFolders = {};
    FontLibrary library(settings);
    library.AddKnownFont("Label Font", {copy, 0});
    EXPECT_EQ(library.Resolve("label font").path, copy);
    EXPECT_EQ(library.Atlas("Label Font").font().familyName(), "DejaVu Sans");
    // The first place wins once it is there.
    FontLibrary::Settings present;
    present.knownFonts = {{"Label Font", {kDejaVu, 0}}};
    present.searchFolders = {};
    FontLibrary both(present);
    both.AddKnownFont("Label Font", {copy, 0});
    EXPECT_EQ(both.Resolve("Label Font").path, kDejaVu);
}

}  // namespace
