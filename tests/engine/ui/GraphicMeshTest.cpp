// When a graphic rebuilds its mesh, and the meshes of images and raw images.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/testing/World.h"

using engine::Image;
using engine::Rect;
using engine::Vector2;

namespace {

// Records each rebuild into a shared log, with its own name.
class Recorder : public engine::Behaviour, public engine::IMeshModifier {
public:
    // Has to be set before the first rebuild, because ModifyMesh dereferences it unchecked;
    // AddRecorder points it at the fixture's log.
    std::vector<std::string>* log = nullptr;
    std::string name;
    // The count is taken when this modifier's turn comes, so an entry also shows what the
    // modifiers before it added.
    void ModifyMesh(engine::VertexHelper& vh) override { log->push_back(name + ":" + std::to_string(vh.currentVertCount())); }
};

// Adds one vertex to every mesh it sees.
class Extra : public engine::Behaviour, public engine::IMeshModifier {
public:
    void ModifyMesh(engine::VertexHelper& vh) override { vh.AddVert({}, {}, {}); }
};

class Throwing : public engine::Behaviour, public engine::IMeshModifier {
public:
    void ModifyMesh(engine::VertexHelper&) override { throw std::runtime_error("no mesh today"); }
};

// The area the triangles of a mesh cover.
float Area(const engine::VertexHelper& vh) {
    // Each triangle adds half the absolute cross product of two of its edges, so its winding does
    // not matter, but overlapping triangles count twice. A 40 x 40 quad gives 800 + 800 = 1600.
    float area = 0;
    const auto& v = vh.vertices();
    const auto& i = vh.indices();
    // Written as k + 2 < size because size - 2 would wrap around for an empty index list; an empty
    // mesh has area 0.
    for (std::size_t k = 0; k + 2 < i.size(); k += 3) {
        const auto a = v[i[k]].position, b = v[i[k + 1]].position, c = v[i[k + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

class GraphicMeshTest : public ::testing::Test {
protected:
    // Declared before `go`, as members are built in this order and CreateUI is called without
    // naming an engine.
    engine::testing::World world;
    engine::GameObject& go = engine::GameObject::CreateUI("Picture");
    std::vector<std::string> log;
    // The origin lies in the middle of this rectangle, which puts the pivot at its centre.
    const Rect rect{-50, -25, 100, 50};

    Recorder& AddRecorder(const std::string& name) {
        auto& r = go.AddComponent<Recorder>();
        r.log = &log;
        r.name = name;
        return r;
    }
    // The sprite is the lower right quarter of a texture twice its size, so its coordinates differ
    // from those of a whole texture: u runs from 0.5 to 1 and v from 0 to 0.5.
    engine::Sprite& MakeSprite(int w, int h, engine::Vector4 border = {}) {
        auto& t = world.engine().AddAsset(std::make_unique<engine::Texture2D>(w * 2, h * 2));
        return world.engine().AddAsset(std::make_unique<engine::Sprite>(
            t, Rect{static_cast<float>(w), 0, static_cast<float>(w), static_cast<float>(h)}, Vector2{0.5f, 0.5f}, "s",
            border));
    }
};

TEST_F(GraphicMeshTest, MeshIsRebuiltOnlyWhenSomethingChanged) {
    auto& image = go.AddComponent<Image>();
    AddRecorder("r");
    image.Mesh(rect);
    // Same rectangle and same settings: the mesh of the first call is reused and the modifier does
    // not run.
    image.Mesh(rect);
    EXPECT_EQ(log.size(), 1u);
    image.color = {1, 0, 0};  // a plain field: noticed at the next use
    image.Mesh(rect);
    image.Mesh({0, 0, 10, 10});
    image.SetFillAmount(0.5f);
    image.Mesh({0, 0, 10, 10});
    image.SetVerticesDirty();
    image.Mesh({0, 0, 10, 10});
    // One rebuild from the start, then one each for the colour, the new rectangle, the fill amount
    // and the explicit dirty mark.
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(GraphicMeshTest, ModifiersRunInComponentOrderAndOnlyWhileEnabled) {
    auto& image = go.AddComponent<Image>();
    AddRecorder("first");
    go.AddComponent<Extra>();
    auto& second = AddRecorder("second");
    image.Mesh(rect);
    // The image's quad has 4 vertices; Extra sits between the two recorders, so the second one
    // sees 5.
    EXPECT_EQ(log, (std::vector<std::string>{"first:4", "second:5"}));
    log.clear();
    second.SetEnabled(false);  // rebuilds without it
    EXPECT_EQ(image.Mesh(rect).currentVertCount(), 5);
    EXPECT_EQ(log, (std::vector<std::string>{"first:4"}));
}

TEST_F(GraphicMeshTest, DestroyedSpriteRebuildsTheMesh) {
    auto& image = go.AddComponent<Image>();
    auto& sprite = MakeSprite(8, 8);
    image.SetSprite(&sprite);
    EXPECT_FLOAT_EQ(image.Mesh(rect).vertices()[2].uv0.x, 1.0f);  // the right half of its texture
    // Nobody calls SetSprite here, so the image has to notice by itself that its sprite is gone.
    // `sprite` must not be used after this.
    world.engine().DestroyImmediate(sprite);
    EXPECT_FLOAT_EQ(image.Mesh(rect).vertices()[2].uv0.x, 1.0f);
    // Vertex 0 tells the two meshes apart: its u was 0.5 with the sprite, while vertex 2 has u = 1
    // either way.
    EXPECT_FLOAT_EQ(image.Mesh(rect).vertices()[0].uv0.x, 0.0f);  // the whole (white) quad now
}

TEST_F(GraphicMeshTest, FailingModifierLeavesAnEmptyMeshAndReportsWhy) {
    auto& image = go.AddComponent<Image>();
    go.AddComponent<Throwing>();
    EXPECT_THROW(image.Mesh(rect), std::runtime_error);
    // The modifier is still enabled, yet this call does not throw: the failed rebuild is not tried
    // again for the same rectangle, and no half-built vertices remain.
    EXPECT_EQ(image.Mesh(rect).currentVertCount(), 0);
}

TEST_F(GraphicMeshTest, SimpleImageCoversItsRectWithTheSpritesTextureRectangle) {
    auto& image = go.AddComponent<Image>();
    image.color = {1, 0, 0, 0.5f};
    image.SetSprite(&MakeSprite(10, 20));
    const auto& mesh = image.Mesh(rect);
    // Asserted, because the lines below index the vertices. Vertex 0 is the lower left corner and
    // vertex 2 the upper right.
    ASSERT_EQ(mesh.currentVertCount(), 4);
    EXPECT_EQ(mesh.vertices()[0].position, (engine::Vector3{-50, -25, 0}));
    EXPECT_EQ(mesh.vertices()[2].position, (engine::Vector3{50, 25, 0}));
    EXPECT_EQ(mesh.vertices()[0].uv0, (engine::Vector4{0.5f, 0, 0, 0}));
    EXPECT_EQ(mesh.vertices()[2].uv0, (engine::Vector4{1, 0.5f, 0, 0}));
    // Alpha 0.5 * 255 = 127.5 is rounded up to 128.
    EXPECT_EQ(mesh.vertices()[1].color, (engine::Color32{255, 0, 0, 128}));
}

TEST_F(GraphicMeshTest, PreserveAspectFitsTheSpriteAboutThePivot) {
    auto& image = go.AddComponent<Image>();
    image.SetSprite(&MakeSprite(10, 10));
    image.SetPreserveAspect(true);
    const auto& mesh = image.Mesh(rect);  // 100 x 50, pivot in the middle: a 50 x 50 square in the middle
    EXPECT_EQ(mesh.vertices()[0].position, (engine::Vector3{-25, -25, 0}));
    EXPECT_EQ(mesh.vertices()[2].position, (engine::Vector3{25, 25, 0}));
    // The 50 units of spare width are split according to the pivot: half on each side before, all
    // on the right here, so the square starts at 0.
    const auto& left = image.Mesh({0, -25, 100, 50});  // pivot at the left edge
    EXPECT_EQ(left.vertices()[0].position, (engine::Vector3{0, -25, 0}));
}

TEST_F(GraphicMeshTest, SlicedImageKeepsBordersAndShrinksThemWhenTooSmall) {
    auto& image = go.AddComponent<Image>();
    image.SetSprite(&MakeSprite(20, 20, {4, 2, 6, 8}));
    image.SetType(Image::Type::Sliced);
    // The distinct x positions in ascending order, which are the vertical cut lines of the mesh;
    // unique drops only neighbouring duplicates, hence the sort.
    auto xs = [](const engine::VertexHelper& vh) {
        std::vector<float> v;
        for (const auto& p : vh.vertices()) v.push_back(p.position.x);
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
        return v;
    };
    const auto& mesh = image.Mesh(rect);
    // Nine quads of 4 vertices each; without the centre, eight quads make the 32 below.
    EXPECT_EQ(mesh.currentVertCount(), 36);
    EXPECT_EQ(xs(mesh), (std::vector<float>{-50, -46, 44, 50}));
    // The borders need 10 but the width is 5, so both are halved. The two inner edges then meet at
    // x = 2, leaving three distinct values instead of four.
    EXPECT_EQ(xs(image.Mesh({0, 0, 5, 50})), (std::vector<float>{0, 2, 5}));  // 4 + 6 shrunk to 2 + 3
    image.SetFillCenter(false);
    EXPECT_EQ(image.Mesh(rect).currentVertCount(), 32);
}

TEST_F(GraphicMeshTest, FilledImagesCoverTheirShareOfTheRectangle) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        float share;
    };
    // The radial amounts sweep multiples of 45 degrees, where the share of a square's area equals
    // the share of the angle. From the middle of an edge, 45 degrees cover 20 * 20 / 2 = 200 of
    // 1600, an eighth; 36 degrees would cover about 145, not a tenth.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, 0.25f}, {Image::FillMethod::Vertical, 1, 0.6f, 0.6f},
        {Image::FillMethod::Radial90, 0, 0.5f, 0.5f},     {Image::FillMethod::Radial180, 2, 0.5f, 0.5f},
        {Image::FillMethod::Radial360, 0, 0.125f, 0.125f}, {Image::FillMethod::Radial360, 3, 0.75f, 0.75f},
        {Image::FillMethod::Radial360, 1, 1.0f, 1.0f},    {Image::FillMethod::Radial360, 1, 0.0f, 0.0f},
    };
    auto& image = go.AddComponent<Image>();
    image.SetType(Image::Type::Filled);
    const Rect square{0, 0, 40, 40};
    for (const Case& c : cases) {
        // The method goes first, since SetFillOrigin checks the origin against the method in
        // force.
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillAmount(c.amount);
        for (bool clockwise : {true, false}) {
            image.SetFillClockwise(clockwise);
            EXPECT_NEAR(Area(image.Mesh(square)), c.share * 1600, 0.5f)
                << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
        }
    }
}

TEST_F(GraphicMeshTest, RadialFillTurnsTheWayAsked) {
    auto& image = go.AddComponent<Image>();
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Radial360);
    image.SetFillOrigin(2);  // from the top
    image.SetFillAmount(0.25f);
    // The rectangle is centred on x = 0, so the sign of the mean tells which side is filled. A
    // mesh without vertices gives NaN, which fails both comparisons.
    auto meanX = [&] {
        const auto& vh = image.Mesh({-20, -20, 40, 40});
        float sum = 0;
        for (const auto& v : vh.vertices()) sum += v.position.x;
        return sum / static_cast<float>(vh.currentVertCount());
    };
    image.SetFillClockwise(true);
    EXPECT_GT(meanX(), 0);  // the upper right quarter
    image.SetFillClockwise(false);
    EXPECT_LT(meanX(), 0);
}

TEST_F(GraphicMeshTest, FillSettingsAreCheckedAndClamped) {
    auto& image = go.AddComponent<Image>();
    image.SetFillMethod(Image::FillMethod::Horizontal);
    // A horizontal fill starts from one of two edges, so 2 is out of range; Radial90 below has
    // four corners and takes 3.
    EXPECT_THROW(image.SetFillOrigin(2), std::invalid_argument);
    image.SetFillMethod(Image::FillMethod::Radial90);
    image.SetFillOrigin(3);
    image.SetFillAmount(7);
    EXPECT_EQ(image.fillAmount(), 1);
    // NaN compares false with both bounds, so a plain std::clamp would let it through; it has to
    // become 0.
    image.SetFillAmount(std::nanf(""));
    EXPECT_EQ(image.fillAmount(), 0);
    image.SetFillMethod(Image::FillMethod::Vertical);  // an origin it lacks goes back to 0
    EXPECT_EQ(image.fillOrigin(), 0);
}

TEST_F(GraphicMeshTest, SetNativeSizeTakesTheSpritesPixelSize) {
    auto& image = go.AddComponent<Image>();
    image.SetNativeSize();  // no sprite: nothing
    auto& rt = static_cast<engine::RectTransform&>(go.transform());
    EXPECT_EQ(rt.sizeDelta(), (Vector2{100, 100}));
    // With stretched anchors sizeDelta is added to the parent's size, so SetNativeSize must also
    // bring the anchors together for sizeDelta to be the size itself.
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    image.SetSprite(&MakeSprite(12, 30));
    image.SetNativeSize();
    // The size of the sprite's rectangle, not of its 24 x 60 texture.
    EXPECT_EQ(rt.sizeDelta(), (Vector2{12, 30}));
    EXPECT_EQ(rt.anchorMax(), rt.anchorMin());
}

TEST_F(GraphicMeshTest, RawImageMapsItsUvRect) {
    auto& raw = go.AddComponent<engine::RawImage>();
    raw.SetUvRect({0.25f, 0.5f, 2, 0.5f});
    const auto& mesh = raw.Mesh(rect);
    EXPECT_EQ(mesh.vertices()[0].uv0, (engine::Vector4{0.25f, 0.5f, 0, 0}));
    // The far corner is position plus size, 0.25 + 2 and 0.5 + 0.5; values above 1 are kept, not
    // clamped.
    EXPECT_EQ(mesh.vertices()[2].uv0, (engine::Vector4{2.25f, 1, 0, 0}));
    EXPECT_THROW(raw.SetUvRect({0, 0, INFINITY, 1}), std::invalid_argument);
}

}  // namespace
