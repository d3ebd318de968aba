// Small scenes drawn headless and compared with reference pictures (ReferenceImage.h), and the rules of
// what the frame renderer draws in which order.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/image/Material.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/text/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectMask2D.h"
#include "engine/image/RenderTexture.h"
#include "engine/image/RowProgress.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/assets/SceneLoader.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/testing/World.h"
#include "tests/engine/core/EngineLogErrors.h"
#include "tests/engine/render/ReferenceImage.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Colours the four corners of a quad: bottom left red, top left green, top right blue, bottom right
// white (in the order Image makes them).
class CornerColors : public engine::Behaviour, public engine::IMeshModifier {
public:
    void ModifyMesh(engine::VertexHelper& vh) override {
        static const engine::Color32 kCorners[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
        for (int i = 0; i < vh.currentVertCount(); ++i) {
            engine::UIVertex v;
            vh.PopulateUIVertex(v, i);
            v.color = kCorners[i % 4];
            vh.SetUIVertex(v, i);
        }
    }
};

class FrameRendererTest : public EngineLogErrors {
protected:
    engine::testing::World world;

    GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject& go = GameObject::CreateUI(name);
        go.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        return go;
    }
    // A child at `position` (its pivot from the parent's centre) of `size`.
    static GameObject& Child(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
        GameObject& go = GameObject::CreateUI(name, &parent.transform());
        auto& rt = static_cast<RectTransform&>(go.transform());
        rt.SetAnchoredPosition(position);
        rt.SetSizeDelta(size);
        return go;
    }
    engine::Texture2D& MakeTexture(int w, int h, const std::function<Color(int, int)>& pixel) {
        auto& t = world.engine().AddAsset(std::make_unique<engine::Texture2D>(w, h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) t.SetPixel(x, y, pixel(x, y));
        t.Apply();
        return t;
    }
    std::unique_ptr<engine::RenderTexture> Draw(GameObject& canvas, int w, int h, Color background = Color::black()) {
        auto frame = std::make_unique<engine::RenderTexture>(w, h);
        frame->Clear(background);
        engine::FrameRenderer::DrawCanvases({canvas.GetComponent<engine::Canvas>()}, *frame,
                                            {0, 0, static_cast<float>(w), static_cast<float>(h)});
        return frame;
    }
};

TEST_F(FrameRendererTest, SlicedImageKeepsItsBordersAndStretchesTheMiddle) {
    GameObject& canvas = MakeCanvas("Canvas");
    auto& texture = MakeTexture(12, 12, [](int x, int y) {
        const bool border = x < 3 || y < 3 || x >= 9 || y >= 9;
        return border ? Color{0.2f, 0.4f, 1} : Color{1, 0.9f, 0.2f};
    });
    auto& sprite = world.engine().AddAsset(
        std::make_unique<engine::Sprite>(texture, engine::Rect{0, 0, 12, 12}, Vector2{0.5f, 0.5f}, "frame",
                                         engine::Vector4{3, 3, 3, 3}));
    auto& image = Child(canvas, "Panel", {0, 0}, {56, 32}).AddComponent<engine::Image>();
    image.SetSprite(&sprite);
    image.SetType(engine::Image::Type::Sliced);
    EXPECT_TRUE(reference::Matches("sliced", *Draw(canvas, 64, 40, {0.1f, 0.1f, 0.1f})));
}

// A label with the colour markup and Chinese glyphs, centred in its rectangle: the markup is drawn as
// colour, not as text, and the glyphs come from the CJK font's atlas.
TEST_F(FrameRendererTest, LabelDrawsItsMarkupAsColourAndItsChineseGlyphs) {
    GameObject& canvas = MakeCanvas("Canvas");
    auto& label = Child(canvas, "Label", {0, 0}, {150, 36}).AddComponent<engine::Text>();
    label.text = "版本 <color=red>1.0.1</color> 你好";
    label.SetFontSize(20);
    label.alignment = engine::TextAnchor::MiddleCenter;
    const auto frame = Draw(canvas, 160, 40);
    EXPECT_TRUE(reference::Matches("label-markup-cjk", *frame));
    // Some pixel of the version number is red, none of the rest is.
    bool red = false;
    for (int x = 0; x < 160; ++x)
        for (int y = 0; y < 40; ++y) {
            const Color c = frame->GetPixel(x, y);
            if (c.r > 0.8f && c.g < 0.2f && c.b < 0.2f) red = true;
        }
    EXPECT_TRUE(red);
    // A new text is drawn at the next draw: the mesh follows the label's settings.
    label.text = "";
    const auto empty = Draw(canvas, 160, 40);
    for (int x = 0; x < 160; x += 3)
        for (int y = 0; y < 40; y += 3) ASSERT_EQ(empty->GetPixel(x, y), (Color{0, 0, 0, 1})) << x << "," << y;
}

// A label on a canvas scaled by 2 (a phone layout's reference resolution) is as sharp as the same
// label drawn at twice the size on an unscaled canvas: its glyphs are rendered at the size they cover.
TEST_F(FrameRendererTest, LabelOnAScaledCanvasIsRenderedAtItsDrawnSize) {
    auto label = [&](const std::string& name, int size, bool scaled) -> GameObject& {
        GameObject& canvas = MakeCanvas(name);
        if (scaled) {
            auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
            scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
            scaler.SetReferenceResolution({80, 24});
        }
        const float unit = scaled ? 1.0f : 2.0f;
        auto& text = Child(canvas, "Label", {0, 0}, {76 * unit, 20 * unit}).AddComponent<engine::Text>();
        text.text = "Table 8 桌";
        text.SetFontSize(size);
        text.alignment = engine::TextAnchor::MiddleCenter;
        return canvas;
    };
    // The share of the pixels a label touches that are only partly covered (edges).
    auto halfTones = [](const engine::RenderTexture& frame) {
        int touched = 0, partial = 0;
        for (int x = 0; x < frame.width(); ++x)
            for (int y = 0; y < frame.height(); ++y) {
                const float v = frame.GetPixel(x, y).r;
                touched += v > 0.02f;
                partial += v > 0.02f && v < 0.98f;
            }
        return touched ? static_cast<float>(partial) / static_cast<float>(touched) : 1.0f;
    };
    GameObject& scaled = label("Scaled", 14, true);
    const auto scaledFrame = Draw(scaled, 160, 48);
    scaled.GetComponent<engine::Canvas>()->SetEnabled(false);
    const auto nativeFrame = Draw(label("Native", 28, false), 160, 48);
    EXPECT_TRUE(reference::Matches("label-scaled-canvas", *scaledFrame));
    EXPECT_LT(halfTones(*scaledFrame), halfTones(*nativeFrame) + 0.05f)
        << "scaled " << halfTones(*scaledFrame) << ", native " << halfTones(*nativeFrame);
    int differing = 0;
    for (int x = 0; x < 160; ++x)
        for (int y = 0; y < 48; ++y) differing += std::abs(scaledFrame->GetPixel(x, y).r - nativeFrame->GetPixel(x, y).r) > 0.1f;
    EXPECT_LT(differing, 160 * 48 / 50) << "the two labels are drawn alike";
}

// A nickname full of emoji and a rare CJK character: the emoji come from the colour emoji font in
// their colours, 𠮷 (an extension plane) from the CJK fallback, the variation selector draws nothing.
TEST_F(FrameRendererTest, CharactersTheFontLacksComeFromTheFallbackFonts) {
    GameObject& canvas = MakeCanvas("Canvas");
    auto& label = Child(canvas, "Nickname", {0, 0}, {150, 36}).AddComponent<engine::Text>();
    label.text = "A\U0001F600\U0001F004\uFE0F\U00020BB7\u4E2D";
    label.SetFontSize(24);
    label.alignment = engine::TextAnchor::MiddleCenter;
    const auto frame = Draw(canvas, 160, 40, {0.2f, 0.2f, 0.3f});
    EXPECT_TRUE(reference::Matches("label-fallback-fonts", *frame));
    const engine::TextLayout layout = label.Layout();
    std::u32string drawn;
    for (const auto& g : layout.glyphs) drawn += g.code;
    EXPECT_EQ(drawn, U"A\U0001F600\U0001F004\U00020BB7\u4E2D") << "every character but the selector drawn";
    engine::Font& font = label.Atlas().font();
    EXPECT_NE(&font.FontFor(U'\U0001F600'), &font);
    EXPECT_TRUE(font.FontFor(U'\U0001F600').HasColor());
    EXPECT_TRUE(font.FontFor(U'\U00020BB7').HasGlyph(U'\U00020BB7'));
    // The smiley is yellow: some pixel of its quad has far more red than blue.
    const auto& smiley = layout.glyphs[1];
    bool yellow = false;
    for (int x = 0; x < 160; ++x)
        for (int y = 0; y < 40; ++y) {
            const Color c = frame->GetPixel(x, y);
            if (c.r > 0.8f && c.g > 0.6f && c.b < 0.3f) yellow = true;
        }
    EXPECT_TRUE(yellow) << smiley.position.x;
}

// A scroll view as screens build it: a RectMask2D viewport over a taller content of coloured rows,
// scrolled part way. Only the rows inside the viewport are drawn, cut at its edges.
TEST_F(FrameRendererTest, MaskedScrollViewShowsOnlyTheRowsInsideItsViewport) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& view = Child(canvas, "List", {0, 0}, {40, 30});
    view.AddComponent<engine::RectMask2D>();
    GameObject& content = Child(view, "Content", {0, 0}, {40, 90});
    static const Color kRows[6] = {{1, 0, 0}, {1, 0.5f, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0.6f, 1}, {0.6f, 0, 1}};
    for (int i = 0; i < 6; ++i)
        Child(content, "Row" + std::to_string(i), {0, 37.5f - 15.0f * static_cast<float>(i)}, {36, 13})
            .AddComponent<engine::Image>()
            .color = kRows[i];
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = engine::Handle<RectTransform>(&static_cast<RectTransform&>(content.transform()));
    scroll.horizontal = false;
    scroll.SetVerticalNormalizedPosition(0.4f);
    world.RunFrame();
    const auto frame = Draw(canvas, 48, 40);
    EXPECT_TRUE(reference::Matches("masked-scroll-view", *frame));
    EXPECT_EQ(frame->GetPixel(24, 2), (Color{0, 0, 0, 1}));  // below the viewport: nothing of the content
}

TEST_F(FrameRendererTest, RadialFillDrawsItsShareClockwiseFromTheTop) {
    GameObject& canvas = MakeCanvas("Canvas");
    auto& image = Child(canvas, "Dial", {0, 0}, {40, 40}).AddComponent<engine::Image>();
    image.color = {1, 1, 1};
    image.SetType(engine::Image::Type::Filled);
    image.SetFillMethod(engine::Image::FillMethod::Radial360);
    image.SetFillOrigin(2);
    image.SetFillAmount(0.3f);
    image.SetFillClockwise(true);
    const auto frame = Draw(canvas, 48, 48);
    EXPECT_TRUE(reference::Matches("radial", *frame));
    // Clockwise from the top: the upper right is filled, the upper left is not.
    EXPECT_EQ(frame->GetPixel(34, 40), (Color{1, 1, 1, 1}));
    EXPECT_EQ(frame->GetPixel(14, 40), (Color{0, 0, 0, 1}));
}

TEST_F(FrameRendererTest, MaskedChildIsDrawnOnlyInsideTheMaskShape) {
    GameObject& canvas = MakeCanvas("Canvas");
    auto& disc = MakeTexture(32, 32, [](int x, int y) {
        const float dx = x + 0.5f - 16, dy = y + 0.5f - 16;
        return Color{1, 1, 1, dx * dx + dy * dy < 14 * 14 ? 1.0f : 0.0f};
    });
    GameObject& holder = Child(canvas, "Window", {0, 0}, {32, 32});
    auto& maskImage = holder.AddComponent<engine::Image>();
    maskImage.SetSprite(&world.engine().AddAsset(std::make_unique<engine::Sprite>(disc, "disc")));
    holder.AddComponent<engine::Mask>().showMaskGraphic = false;
    auto& picture = MakeTexture(2, 2, [](int x, int y) {
        static const Color kCorners[2][2] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {1, 1, 0}}};
        return kCorners[y][x];
    });
    Child(holder, "Picture", {0, 0}, {44, 44}).AddComponent<engine::RawImage>().SetTexture(&picture);
    const auto frame = Draw(canvas, 48, 48);
    EXPECT_TRUE(reference::Matches("masked", *frame));
    EXPECT_EQ(frame->GetPixel(2, 2), (Color{0, 0, 0, 1}));  // the picture reaches here, the mask does not
}

// White panels over black under CanvasGroups: the groups' alphas multiply down the tree, a group that
// ignores its parents starts afresh, and a group at alpha 0 hides everything below it.
TEST_F(FrameRendererTest, CanvasGroupAlphaFadesEverythingBelowIt) {
    GameObject& canvas = MakeCanvas("Canvas");
    auto panel = [&](GameObject& parent, const std::string& name, float x) -> GameObject& {
        GameObject& go = Child(parent, name, {x, 0}, {10, 20});
        go.AddComponent<engine::Image>();
        return go;
    };
    panel(canvas, "Plain", -25);
    GameObject& half = Child(canvas, "Half", {0, 0}, {60, 30});
    half.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    panel(half, "InHalf", -13);
    GameObject& quarter = panel(half, "InQuarter", -1);
    quarter.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    GameObject& own = panel(half, "OwnGroup", 11);
    auto& ownGroup = own.AddComponent<engine::CanvasGroup>();
    ownGroup.ignoreParentGroups = true;
    GameObject& gone = panel(canvas, "Gone", 23);
    gone.AddComponent<engine::CanvasGroup>().SetAlpha(0);
    panel(gone, "UnderGone", 0);
    const auto frame = Draw(canvas, 64, 24);
    EXPECT_TRUE(reference::Matches("canvas-group-alpha", *frame));
    const struct {
        int x;
        float grey;
    } expected[] = {{7, 1}, {19, 0.5f}, {31, 0.25f}, {43, 1}, {55, 0}};
    for (const auto& e : expected) {
        const Color c = frame->GetPixel(e.x, 12);
        EXPECT_NEAR(c.r, e.grey, 0.01f) << e.x;
        EXPECT_NEAR(c.a, 1, 0.01f) << e.x;
    }
}

// Cards turned out of the plane, seen along z: about y a card is drawn narrower, about x lower, and a
// turn of the parent carries its child's turn with it; each pixel drawn is one its rectangle hit-tests.
TEST_F(FrameRendererTest, CardsTurnedAboutXAndYAreDrawnForeshortenedWhereTheyAreHit) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& aboutY = Child(canvas, "AboutY", {-20, 0}, {16, 24});
    aboutY.AddComponent<engine::Image>();
    aboutY.AddComponent<CornerColors>();
    aboutY.transform().localEulerAngles = {0, 60, 0};
    GameObject& aboutX = Child(canvas, "AboutX", {0, 0}, {16, 24});
    aboutX.AddComponent<engine::Image>();
    aboutX.AddComponent<CornerColors>();
    aboutX.transform().localEulerAngles = {60, 0, 0};
    GameObject& holder = Child(canvas, "Holder", {20, 0}, {16, 24});
    holder.transform().localEulerAngles = {0, 60, 0};
    GameObject& inner = Child(holder, "Inner", {0, 0}, {16, 24});
    inner.AddComponent<engine::Image>();
    inner.AddComponent<CornerColors>();
    inner.transform().localEulerAngles = {0, 0, 90};
    const auto frame = Draw(canvas, 64, 32);
    EXPECT_TRUE(reference::Matches("turned-cards", *frame));
    for (GameObject* card : {&aboutY, &aboutX, &inner}) {
        const auto& rect = static_cast<const RectTransform&>(card->transform());
        int drawn = 0, hitAndDrawn = 0;
        for (int x = 0; x < 64; ++x)
            for (int y = 0; y < 32; ++y) {
                const bool inside = rect.ContainsScreenPoint({x + 0.5f, y + 0.5f});
                hitAndDrawn += inside && frame->GetPixel(x, y) != Color{0, 0, 0, 1};
                drawn += inside;
            }
        EXPECT_EQ(hitAndDrawn, drawn) << card->name();
        // Half of the 16 x 24 card's area: cos 60 = 0.5.
        EXPECT_NEAR(drawn, 16 * 24 / 2, 12) << card->name();
    }
}

// A tiled image repeats its sprite at the sprite's own size: a 6 x 6 sprite with a 2-pixel border on a
// 40 x 22 rectangle keeps its corners, repeats its 2-pixel middle along the edges and over the middle,
// and cuts the last tiles.
TEST_F(FrameRendererTest, TiledImageRepeatsItsSpriteAtItsOwnSize) {
    GameObject& canvas = MakeCanvas("Canvas");
    auto& texture = MakeTexture(6, 6, [](int x, int y) {
        if (x < 2 || y < 2 || x >= 4 || y >= 4) return Color{0.2f, 0.4f, 1};
        return (x + y) % 2 ? Color{1, 0.9f, 0.2f} : Color{0.9f, 0.2f, 0.2f};
    });
    auto& sprite = world.engine().AddAsset(std::make_unique<engine::Sprite>(
        texture, engine::Rect{0, 0, 6, 6}, Vector2{0.5f, 0.5f}, "tile", engine::Vector4{2, 2, 2, 2}));
    auto& image = Child(canvas, "Floor", {0, 0}, {41, 23}).AddComponent<engine::Image>();
    image.SetSprite(&sprite);
    image.SetType(engine::Image::Type::Tiled);
    const auto frame = Draw(canvas, 48, 28);
    EXPECT_TRUE(reference::Matches("tiled", *frame));
    // Corners once, edges and middle in tiles of 2: 37 x 19 middle pixels make 19 x 10 tiles.
    const auto& mesh = image.Mesh(static_cast<RectTransform&>(image.transform()).rect());
    EXPECT_EQ(mesh.currentVertCount(), 4 * (4 + 2 * 19 + 2 * 10 + 19 * 10));
    EXPECT_EQ(image.preferredWidth(), 4) << "its borders, as a sliced image";
}

// A camera draws a canvas into a render texture, and a RawImage of the overlay shows that picture.
TEST_F(FrameRendererTest, RawImageShowsACamerasRenderTexture) {
    engine::Screen::SetResolution(32, 32);
    auto& target = world.engine().AddAsset(std::make_unique<engine::RenderTexture>(16, 16, "view"));
    GameObject& eye = GameObject::Create("Camera");
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.backgroundColor = {0, 0, 0.5f};
    camera.SetTargetTexture(&target);
    GameObject& scene = MakeCanvas("Scene");
    scene.GetComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceCamera;
    Child(scene, "Box", {-4, 4}, {8, 8}).AddComponent<engine::Image>().color = {1, 0.5f, 0};
    GameObject& ui = MakeCanvas("UI");
    auto& view = Child(ui, "View", {0, 0}, {32, 32}).AddComponent<engine::RawImage>();
    view.SetRenderTexture(&target);
    const engine::RenderTexture& screen = engine::FrameRenderer::Of(world.engine()).DrawScreen();
    EXPECT_TRUE(reference::Matches("raw-image-render-texture", screen));
    const Color box = screen.GetPixel(8, 24), background = screen.GetPixel(24, 8);
    EXPECT_NEAR(box.r, 1, 0.01f) << "the box, at twice its size";
    EXPECT_NEAR(box.g, 0.5f, 0.01f);
    EXPECT_NEAR(background.b, 0.5f, 0.01f) << "the camera's background";
    EXPECT_NEAR(background.r, 0, 0.01f);
    engine::Screen::SetResolution(1280, 720);
}

TEST_F(FrameRendererTest, VertexColoursBlendAcrossTheQuad) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& go = Child(canvas, "Gradient", {0, 0}, {40, 40});
    go.AddComponent<engine::Image>();
    go.AddComponent<CornerColors>();
    const auto frame = Draw(canvas, 48, 48);
    EXPECT_TRUE(reference::Matches("vertex-gradient", *frame));
    const Color lowerLeft = frame->GetPixel(4, 4);
    EXPECT_GT(lowerLeft.r, 0.9f);
    EXPECT_LT(lowerLeft.b, 0.1f);
}

TEST_F(FrameRendererTest, TranslucentImageBlendsOverATexture) {
    GameObject& canvas = MakeCanvas("Canvas");
    auto& checker = MakeTexture(8, 8, [](int x, int y) { return ((x / 2 + y / 2) % 2) ? Color{1, 1, 1} : Color{0, 0, 0}; });
    Child(canvas, "Checker", {0, 0}, {40, 40}).AddComponent<engine::RawImage>().SetTexture(&checker);
    auto& fade = MakeTexture(8, 1, [](int x, int) { return Color{0, 0.5f, 1, x / 7.0f}; });
    Child(canvas, "Fade", {0, 8}, {40, 12}).AddComponent<engine::RawImage>().SetTexture(&fade);
    Child(canvas, "Tint", {0, -10}, {40, 12}).AddComponent<engine::Image>().color = {1, 0, 0, 0.5f};
    const auto frame = Draw(canvas, 48, 48);
    EXPECT_TRUE(reference::Matches("alpha-over-texture", *frame));
    // Half red over a white square and over a black one.
    const Color overWhite = frame->GetPixel(19, 9), overBlack = frame->GetPixel(29, 9);
    EXPECT_NEAR(overWhite.r, 1.0f, 0.01f);
    EXPECT_NEAR(overWhite.g, 0.5f, 0.01f);
    EXPECT_NEAR(overBlack.r, 0.5f, 0.01f);
    EXPECT_NEAR(overBlack.g, 0.0f, 0.01f);
}

TEST_F(FrameRendererTest, RectMaskClipsARotatedChild) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& clip = Child(canvas, "Clip", {0, 0}, {30, 20});
    clip.AddComponent<engine::RectMask2D>();
    GameObject& square = Child(clip, "Square", {0, 0}, {28, 28});
    square.transform().localEulerAngles = {0, 0, 30};
    square.AddComponent<engine::Image>().color = {0.3f, 0.9f, 0.4f};
    const auto frame = Draw(canvas, 48, 48);
    EXPECT_TRUE(reference::Matches("rect-mask", *frame));
    EXPECT_EQ(frame->GetPixel(24, 35), (Color{0, 0, 0, 1}));  // above the clip rectangle
}

TEST_F(FrameRendererTest, TopAnchoredImageIsAtTheTopOfTheFrame) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& bar = GameObject::CreateUI("Bar", &canvas.transform());
    auto& rt = static_cast<RectTransform&>(bar.transform());
    rt.SetAnchorMin({0, 1});
    rt.SetAnchorMax({1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({0, 4});
    bar.AddComponent<engine::Image>().color = {1, 0, 0};
    const auto frame = Draw(canvas, 16, 16);
    const auto rows = frame->ToStraightRgba();
    for (int row = 0; row < 16; ++row) {
        const std::uint8_t red = rows[static_cast<std::size_t>(row) * 16 * 4];
        EXPECT_EQ(red, row < 4 ? 255 : 0) << "row " << row << " from the top";
    }
}

TEST_F(FrameRendererTest, CanvasesDrawBySortingOrderAndGraphicsByRenderQueue) {
    GameObject& upper = MakeCanvas("Upper", 5);
    GameObject& lower = MakeCanvas("Lower", 1);
    Child(upper, "Blue", {0, 0}, {8, 8}).AddComponent<engine::Image>().color = {0, 0, 1};
    Child(lower, "Red", {0, 0}, {8, 8}).AddComponent<engine::Image>().color = {1, 0, 0};
    // Within a canvas: the first child has a later queue, so it goes over the second.
    auto& late = world.engine().AddAsset(std::make_unique<engine::Material>("late"));
    late.SetRenderQueue(3100);
    auto& first = Child(lower, "Green", {4, 4}, {4, 4}).AddComponent<engine::Image>();
    first.color = {0, 1, 0};
    first.SetMaterial(&late);
    Child(lower, "White", {4, 4}, {4, 4}).AddComponent<engine::Image>();
    engine::Screen::SetResolution(16, 16);
    const engine::RenderTexture& screen = engine::FrameRenderer::Of(world.engine()).DrawScreen();
    EXPECT_EQ(screen.GetPixel(8, 8), (Color{0, 0, 1, 1}));  // the upper canvas covers the lower one
    auto frame = Draw(lower, 16, 16);
    EXPECT_EQ(frame->GetPixel(13, 13), (Color{0, 1, 0, 1}));
    engine::Screen::SetResolution(1280, 720);
}

TEST_F(FrameRendererTest, CameraDrawsItsCanvasesIntoItsTargetEveryFrame) {
    auto& target = world.engine().AddAsset(std::make_unique<engine::RenderTexture>(20, 10, "target"));
    GameObject& cameraObject = GameObject::Create("Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.backgroundColor = {0, 0, 1};
    camera.SetTargetTexture(&target);
    GameObject& canvas = MakeCanvas("World");
    canvas.GetComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceCamera;
    GameObject& box = Child(canvas, "Box", {0, 0}, {4, 4});
    box.AddComponent<engine::Image>().color = {1, 1, 0};
    GameObject& overlay = MakeCanvas("Overlay");
    Child(overlay, "Cover", {0, 0}, {20, 10}).AddComponent<engine::Image>().color = {1, 0, 0};
    world.RunFrame();
    EXPECT_EQ(target.GetPixel(10, 5), (Color{1, 1, 0, 1}));
    EXPECT_EQ(target.GetPixel(1, 1), (Color{0, 0, 1, 1}));  // background; the overlay is not drawn here
    static_cast<RectTransform&>(box.transform()).SetAnchoredPosition({-8, 0});
    world.RunFrame();
    EXPECT_EQ(target.GetPixel(10, 5), (Color{0, 0, 1, 1}));
    EXPECT_EQ(target.GetPixel(2, 5), (Color{1, 1, 0, 1}));
    camera.cullingMask = 0;
    world.RunFrame();
    EXPECT_EQ(target.GetPixel(2, 5), (Color{0, 0, 1, 1}));
}

// A canvas scaler with a reference resolution scales what is drawn: a 24 x 24 reference on a 48 x 48
// picture doubles every size and distance, and the pixels drawn are the ones the rectangle hit-tests.
TEST_F(FrameRendererTest, CanvasScalerScalesWhatIsDrawnWhereItIsHitTested) {
    GameObject& canvas = MakeCanvas("Canvas");
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.SetReferenceResolution({24, 24});
    GameObject& box = Child(canvas, "Box", {4, 2}, {6, 4});
    box.AddComponent<engine::Image>().color = {1, 0, 0};
    const auto frame = Draw(canvas, 48, 48);
    EXPECT_EQ(canvas.GetComponent<engine::Canvas>()->scaleFactor(), 2);
    const auto& rect = static_cast<const RectTransform&>(box.transform());
    // Centre (24, 24) + 2 * (4, 2), size 2 * (6, 4): x 26..38, y 24..32 from the bottom.
    const engine::Rect placed = rect.PixelRect();
    EXPECT_EQ(placed, (engine::Rect{26, 24, 12, 8}));
    for (int x = 0; x < 48; ++x)
        for (int y = 0; y < 48; ++y) {
            const bool inside = rect.ContainsScreenPoint({x + 0.5f, y + 0.5f});
            const Color expected = inside ? Color{1, 0, 0, 1} : Color{0, 0, 0, 1};
            ASSERT_EQ(frame->GetPixel(x, y), expected) << x << "," << y;
        }
}

// A turned graphic is drawn turned about its pivot, at the place its rectangle hit-tests.
TEST_F(FrameRendererTest, RotatedGraphicIsDrawnWhereItsRectangleIsHit) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& bar = Child(canvas, "Bar", {0, 0}, {20, 6});
    static_cast<RectTransform&>(bar.transform()).SetPivot({0, 0.5f});
    bar.transform().localEulerAngles = {0, 0, 90};
    bar.AddComponent<engine::Image>().color = {1, 1, 1};
    const auto frame = Draw(canvas, 48, 48);
    const auto& rect = static_cast<const RectTransform&>(bar.transform());
    int drawn = 0;
    for (int x = 0; x < 48; ++x)
        for (int y = 0; y < 48; ++y) {
            const bool inside = rect.ContainsScreenPoint({x + 0.5f, y + 0.5f});
            EXPECT_EQ(frame->GetPixel(x, y).r > 0.5f, inside) << x << "," << y;
            drawn += inside;
        }
    EXPECT_EQ(drawn, 6 * 20);  // pointing up from the centre, 6 wide
    EXPECT_EQ(frame->GetPixel(24, 40).r, 1);
}

TEST_F(FrameRendererTest, InactiveAndDisabledGraphicsAreNotDrawn) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& hidden = Child(canvas, "Hidden", {0, 0}, {16, 16});
    hidden.AddComponent<engine::Image>().color = {1, 0, 0};
    hidden.SetActive(false);
    auto& off = Child(canvas, "Off", {0, 0}, {16, 16}).AddComponent<engine::Image>();
    off.SetEnabled(false);
    EXPECT_EQ(Draw(canvas, 16, 16)->GetPixel(8, 8), (Color{0, 0, 0, 1}));
}

TEST_F(FrameRendererTest, TextureChangesShowAfterApply) {
    GameObject& canvas = MakeCanvas("Canvas");
    auto& texture = MakeTexture(1, 1, [](int, int) { return Color{1, 0, 0}; });
    Child(canvas, "Picture", {0, 0}, {8, 8}).AddComponent<engine::RawImage>().SetTexture(&texture);
    EXPECT_EQ(Draw(canvas, 8, 8)->GetPixel(4, 4), (Color{1, 0, 0, 1}));
    texture.SetPixel(0, 0, {0, 1, 0});
    EXPECT_EQ(Draw(canvas, 8, 8)->GetPixel(4, 4), (Color{1, 0, 0, 1}));
    texture.Apply();
    EXPECT_EQ(Draw(canvas, 8, 8)->GetPixel(4, 4), (Color{0, 1, 0, 1}));
}

}  // namespace

namespace {

TEST_F(FrameRendererTest, NonFiniteAndHugeRectanglesDrawNothingAndDoNotFail) {
    GameObject& canvas = MakeCanvas("Canvas");
    const float nan = std::nanf(""), inf = INFINITY;
    const Vector2 sizes[] = {{nan, 10}, {inf, 10}, {1e30f, 1e30f}, {-1e30f, 5}};
    for (const Vector2& size : sizes) {
        GameObject& go = Child(canvas, "Odd", {0, 0}, size);
        go.AddComponent<engine::Image>().color = {1, 0, 0};
        go.AddComponent<engine::RectMask2D>();
        Child(go, "Inside", {1e20f, nan}, {4, 4}).AddComponent<engine::Image>();
    }
    GameObject& masked = Child(canvas, "Masked", {0, 0}, {inf, 8});
    masked.AddComponent<engine::Image>();
    masked.AddComponent<engine::Mask>();
    Child(masked, "Child", {0, 0}, {8, 8}).AddComponent<engine::Image>();
    const auto frame = Draw(canvas, 16, 16);
    // The 1e30 rectangle covers the frame; the others draw nothing.
    EXPECT_EQ(frame->GetPixel(8, 8), (Color{1, 0, 0, 1}));
    EXPECT_TRUE(errors.empty());
}

}  // namespace

namespace {

TEST_F(FrameRendererTest, SceneFilesNameTheDrawingComponentsAndTheirFields) {
    engine::SceneLoader::LoadSceneFromText(R"({"objects": [
        {"name": "Eye", "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0, 1], "depth": 2,
                                                                    "cullingMask": 3, "orthographicSize": 4}}]},
        {"name": "Canvas", "rect": true, "components": [{"type": "Canvas"}], "children": [
            {"name": "Window", "rect": true, "components": [{"type": "Image", "fields": {"type": "Filled",
                "fillMethod": "Vertical", "fillAmount": 0.5, "fillOrigin": 1, "fillClockwise": false,
                "fillCenter": false, "preserveAspect": true}}, {"type": "Mask", "fields": {"showMaskGraphic": false}},
                {"type": "RectMask2D"}],
             "children": [{"name": "Picture", "rect": true, "components": [{"type": "RawImage",
                                                                             "fields": {"color": [1, 0, 0]}}]}]}]}]})",
                                           "drawing.json");
    auto* camera = world.engine().Find("Eye")->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->backgroundColor, (Color{0, 0, 1, 1}));
    EXPECT_EQ(camera->depth, 2);
    EXPECT_EQ(camera->cullingMask, 3);
    EXPECT_EQ(camera->orthographicSize, 4);
    GameObject* window = world.engine().Find("/Canvas/Window");
    ASSERT_NE(window, nullptr);
    auto* image = window->GetComponent<engine::Image>();
    EXPECT_EQ(image->type(), engine::Image::Type::Filled);
    EXPECT_EQ(image->fillMethod(), engine::Image::FillMethod::Vertical);
    EXPECT_EQ(image->fillAmount(), 0.5f);
    EXPECT_EQ(image->fillOrigin(), 1);
    EXPECT_FALSE(image->fillClockwise());
    EXPECT_FALSE(image->fillCenter());
    EXPECT_TRUE(image->preserveAspect());
    EXPECT_FALSE(window->GetComponent<engine::Mask>()->showMaskGraphic);
    EXPECT_NE(window->GetComponent<engine::RectMask2D>(), nullptr);
    EXPECT_EQ(world.engine().Find("/Canvas/Window/Picture")->GetComponent<engine::RawImage>()->color, (Color{1, 0, 0, 1}));
}


// A camera drawn in bands of rows (as a capture does while its encoder reads the finished rows) draws
// the picture it draws whole, byte for byte: a scaled texture, translucent tints, a mask, stepped
// vertex colours, a turned graphic and a world sprite across the bands, the camera on part of a
// target of an odd height, whose pixels outside the camera's part stay as they were.
TEST_F(FrameRendererTest, ACameraDrawnInBandsDrawsWhatItDrawsWhole) {
    constexpr int kW = 150, kH = 203;
    auto& gradient = MakeTexture(37, 23, [](int x, int y) {
        return Color{x / 36.0f, y / 22.0f, ((x ^ y) & 7) / 7.0f, 0.4f + 0.6f * ((x + y) % 5) / 4.0f};
    });
    auto& disc = MakeTexture(32, 32, [](int x, int y) {
        const float dx = x + 0.5f - 16, dy = y + 0.5f - 16;
        return Color{1, 1, 1, dx * dx + dy * dy < 14 * 14 ? 1.0f : 0.0f};
    });
    GameObject& canvas = MakeCanvas("Canvas");
    canvas.GetComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceCamera;
    Child(canvas, "Back", {0, 0}, {200, 300}).AddComponent<engine::RawImage>().SetTexture(&gradient);
    auto& tile = Child(canvas, "Tile", {-20, 30}, {70, 90}).AddComponent<engine::RawImage>();
    tile.SetTexture(&gradient);
    tile.color = {0.9f, 0.3f, 0.6f, 0.7f};
    GameObject& holder = Child(canvas, "Window", {25, -20}, {60, 120});
    holder.AddComponent<engine::Image>().SetSprite(&world.engine().AddAsset(std::make_unique<engine::Sprite>(disc, "disc")));
    holder.AddComponent<engine::Mask>().showMaskGraphic = false;
    Child(holder, "Inside", {0, 0}, {80, 140}).AddComponent<engine::RawImage>().SetTexture(&gradient);
    GameObject& corners = Child(canvas, "Corners", {0, -60}, {90, 50});
    corners.AddComponent<engine::Image>().color = {1, 1, 1, 0.8f};
    corners.AddComponent<CornerColors>();
    GameObject& turned = Child(canvas, "Turned", {-30, -10}, {40, 150});
    turned.transform().localEulerAngles = {0, 0, 33};
    turned.AddComponent<engine::Image>().color = {0.2f, 0.8f, 0.4f, 0.5f};
    GameObject& sprite = GameObject::Create("Sprite");
    sprite.transform().localPosition = {0.5f, 0.3f, 0};
    sprite.AddComponent<engine::SpriteRenderer>().SetSprite(
        &world.engine().AddAsset(std::make_unique<engine::Sprite>(gradient, "gradient")));
    auto& camera = GameObject::Create("Camera").AddComponent<engine::Camera>();
    camera.backgroundColor = {0.1f, 0.2f, 0.3f, 0.6f};
    camera.orthographicSize = 0.8f;
    camera.SetRect({0.1f, 0.05f, 0.8f, 0.9f});
    auto draw = [&](engine::RowProgress* drawn) {
        engine::RenderTexture target(kW, kH);
        auto* bytes = target.data();
        for (std::size_t i = 0; i < target.pixels().size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 % 251);
        camera.SetTargetTexture(&target);
        engine::FrameRenderer::Of(world.engine()).RenderCamera(camera, drawn);
        camera.SetTargetTexture(nullptr);
        return target.pixels();
    };
    const std::vector<std::uint8_t> whole = draw(nullptr);
    engine::RowProgress progress;
    const std::vector<std::uint8_t> banded = draw(&progress);
    EXPECT_EQ(progress.rows(), kH);
    ASSERT_EQ(whole.size(), banded.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) differing += whole[i] != banded[i];
    EXPECT_EQ(differing, 0u);
    // The scene reaches every band and the camera's part: the picture is not just its background.
    EXPECT_NE(whole[(static_cast<std::size_t>(kH / 2) * kW + kW / 2) * 4], whole[(static_cast<std::size_t>(kH / 2) * kW + kW / 2 + 40) * 4]);
    EXPECT_EQ(whole[0], 0) << "outside the camera's part, as it was";
}

}  // namespace

// A text whose glyphs grow the font atlas while the canvas is collected replaces the atlas's texture
// under the texts collected before it: those are drawn from the grown atlas, as in the next frame.
TEST_F(FrameRendererTest, TextsBeforeOneThatGrowsTheFontAtlasDrawFromTheGrownAtlas) {
    GameObject& canvas = MakeCanvas("Canvas");
    auto& first = Child(canvas, "First", {0, 170}, {300, 60}).AddComponent<engine::Text>();
    first.text = "甲乙丙";
    first.SetFontSize(47);
    auto& second = Child(canvas, "Second", {0, -40}, {640, 340}).AddComponent<engine::Text>();
    std::string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 300; ++c) {  // three-byte UTF-8 of 300 ideographs
        many += static_cast<char>(0xE0 | (c >> 12));
        many += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        many += static_cast<char>(0x80 | (c & 0x3F));
    }
    second.text = many;
    second.SetFontSize(47);
    second.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    second.verticalOverflow = engine::VerticalWrapMode::Overflow;
    const auto grown = Draw(canvas, 640, 400);
    const auto settled = Draw(canvas, 640, 400);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(grown->GetPixel(x, y), settled->GetPixel(x, y)) << x << "," << y;
}
