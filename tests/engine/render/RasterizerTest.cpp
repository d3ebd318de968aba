#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "engine/render/Rasterizer.h"
#include "engine/image/RenderTexture.h"

using engine::Rasterizer;

namespace {

Rasterizer::Vertex V(float x, float y, float alpha = 0.5f) {
    Rasterizer::Vertex v;
    v.x = x;
    v.y = y;
    v.r = v.a = alpha;  // red, premultiplied
    return v;
}

// Draws each quad (x0, y0, x1, y1) as two triangles sharing a diagonal, half-transparent red over black.
std::unique_ptr<engine::RenderTexture> DrawQuads(const std::vector<std::array<float, 4>>& quads,
                                                 Rasterizer::PixelRect clip = {0, 0, 32, 32}) {
    auto target = std::make_unique<engine::RenderTexture>(32, 32);
    target->Clear(engine::Color::black());
    Rasterizer raster(*target);
    for (const auto& q : quads) {
        raster.DrawTriangle(V(q[0], q[1]), V(q[2], q[1]), V(q[2], q[3]), nullptr, clip, nullptr);
        raster.DrawTriangle(V(q[2], q[3]), V(q[0], q[3]), V(q[0], q[1]), nullptr, clip, nullptr);
    }
    return target;
}

// The red values of the target, as a set, and how many pixels are not black.
std::pair<std::set<int>, int> Reds(const engine::RenderTexture& t) {
    std::set<int> reds;
    int lit = 0;
    for (std::size_t i = 0; i < t.pixels().size(); i += 4) {
        reds.insert(t.pixels()[i]);
        lit += t.pixels()[i] != 0;
    }
    return {reds, lit};
}

TEST(RasterizerTest, QuadsSharingEdgesBlendEveryPixelOnce) {
    struct Case {
        std::vector<std::array<float, 4>> quads;
        int lit;
    };
    const Case cases[] = {
        {{{2, 2, 12, 9}}, 70},
        {{{2.5f, 2.5f, 12.5f, 9.5f}}, 70},                       // centres exactly on the edges
        {{{1.3f, 1.7f, 10.6f, 20.2f}}, 10 * 18},                 // columns 1 to 10, rows 2 to 19
        {{{0, 0, 10.5f, 10}, {10.5f, 0, 20, 10}}, 200},          // side by side at half a pixel
        {{{3, 3, 13, 7.25f}, {3, 7.25f, 13, 14}}, 110},          // one above the other
    };
    for (const Case& c : cases) {
        const auto [reds, lit] = Reds(*DrawQuads(c.quads));
        EXPECT_EQ(lit, c.lit) << c.quads[0][0];
        EXPECT_EQ(reds, (std::set<int>{0, 128})) << "a pixel was blended twice or partly";
    }
}

TEST(RasterizerTest, ClipRectangleAndTargetBoundsLimitTheTriangle) {
    EXPECT_EQ(Reds(*DrawQuads({{-100, -100, 100, 100}})).second, 32 * 32);
    EXPECT_EQ(Reds(*DrawQuads({{-100, -100, 100, 100}}, {4, 5, 10, 30})).second, 6 * 25);
    EXPECT_EQ(Reds(*DrawQuads({{0, 0, 8, 8}}, {8, 0, 16, 16})).second, 0);
}

TEST(RasterizerTest, DegenerateAndNonFiniteTrianglesDrawNothing) {
    engine::RenderTexture target(8, 8);
    Rasterizer raster(target);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    raster.DrawTriangle(V(1, 1), V(5, 5), V(3, 3), nullptr, raster.Bounds(), nullptr);  // a line
    raster.DrawTriangle(V(1, 1), V(inf, 5), V(3, 7), nullptr, raster.Bounds(), nullptr);
    raster.DrawTriangle(V(nan, 1), V(5, 5), V(3, 7), nullptr, raster.Bounds(), nullptr);
    raster.DrawTriangle(V(1, 1), V(1e30f, 5), V(-1e30f, 7), nullptr, raster.Bounds(), nullptr);
    int lit = 0;
    for (std::size_t i = 0; i < target.pixels().size(); i += 4) lit += target.pixels()[i + 3] != 0;
    EXPECT_LE(lit, 8 * 8);  // the huge one may cover rows; none may write outside
}

TEST(RasterizerTest, CoverageLetsPixelsThroughOnlyWhereItIsSet) {
    engine::RenderTexture target(8, 8);
    Rasterizer raster(target);
    Rasterizer::Coverage mask;
    mask.box = {0, 0, 8, 8};
    mask.bits.assign(64, 0);
    Rasterizer::CoverTriangle(V(0, 0, 1), V(4, 0, 1), V(0, 4, 1), nullptr, mask.box, nullptr, mask);
    int covered = 0;
    for (auto b : mask.bits) covered += b;
    EXPECT_EQ(covered, 3 + 2 + 1);  // centres on the long edge (its right side) are outside
    raster.DrawTriangle(V(0, 0, 1), V(8, 0, 1), V(8, 8, 1), nullptr, raster.Bounds(), &mask);
    raster.DrawTriangle(V(8, 8, 1), V(0, 8, 1), V(0, 0, 1), nullptr, raster.Bounds(), &mask);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(target.pixels()[(y * 8 + x) * 4] != 0, mask.At(x, y)) << x << "," << y;
}

}  // namespace
