/*
 * Builds meshes through the vertex helper's calls and reads them back as counts, indices and flat
 * vertex streams. Each test works on its own helper, adds geometry first and then compares what
 * comes out. Indices start at 0, and a refused call must leave the stored mesh as it was.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/ui/VertexHelper.h"

using engine::UIVertex;
using engine::VertexHelper;

namespace {

// Sets only the position and leaves the other fields at their defaults, so two calls with equal
// coordinates compare equal.
UIVertex At(float x, float y) {
    UIVertex v;
    v.position = {x, y, 0};
    return v;
}

TEST(VertexHelperTest, QuadAddsFourVerticesAndTwoTriangles) {
    VertexHelper vh;
    // One vertex ahead of the quad shows that its indices are offset: corners 0,1,2 and 2,3,0
    // become 1,2,3 and 3,4,1.
    vh.AddVert(At(9, 9));
    vh.AddUIVertexQuad({At(0, 0), At(0, 1), At(1, 1), At(1, 0)});
    EXPECT_EQ(vh.currentVertCount(), 5);
    EXPECT_EQ(vh.currentIndexCount(), 6);
    EXPECT_EQ(vh.indices(), (std::vector<std::int32_t>{1, 2, 3, 3, 4, 1}));
    vh.Clear();
    EXPECT_EQ(vh.currentVertCount(), 0);
    EXPECT_EQ(vh.currentIndexCount(), 0);
}

TEST(VertexHelperTest, StreamOutAndBackGivesTheSameTriangles) {
    VertexHelper vh;
    vh.AddUIVertexQuad({At(0, 0), At(0, 1), At(1, 1), At(1, 0)});
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 6u);
    EXPECT_EQ(stream[3].position, (engine::Vector3{1, 1, 0}));  // shared corners repeated
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
    std::vector<UIVertex> again;
    vh.GetUIVertexStream(again);
    EXPECT_EQ(again, stream);
    // Reading a stream back does not merge shared corners, so the quad's 4 vertices have become 6.
    EXPECT_EQ(vh.currentVertCount(), 6);
}

TEST(VertexHelperTest, ReplacedVertexReadsBackAndOthersStay) {
    VertexHelper vh;
    vh.AddUIVertexQuad({At(0, 0), At(0, 1), At(1, 1), At(1, 0)});
    UIVertex v;
    vh.PopulateUIVertex(v, 2);
    v.uv1 = {1, 1, 7, 8};
    v.color = {1, 2, 3, 4};
    vh.SetUIVertex(v, 2);
    UIVertex back;
    vh.PopulateUIVertex(back, 2);
    EXPECT_EQ(back, v);
    vh.PopulateUIVertex(back, 1);
    EXPECT_EQ(back, At(0, 1));
}

TEST(VertexHelperTest, BadIndicesAndCountsAreRefusedAndAddNothing) {
    VertexHelper vh;
    vh.AddVert(At(0, 0));
    vh.AddVert(At(1, 0));
    vh.AddVert(At(0, 1));
    UIVertex v;
    EXPECT_THROW(vh.AddTriangle(0, 1, 3), std::out_of_range);
    EXPECT_THROW(vh.AddTriangle(-1, 1, 2), std::out_of_range);
    EXPECT_THROW(vh.PopulateUIVertex(v, 3), std::out_of_range);
    EXPECT_THROW(vh.SetUIVertex(v, -1), std::out_of_range);
    // Two vertices make no whole triangle; below, two indices fail likewise, and index 1 points
    // past a single vertex.
    EXPECT_THROW(vh.AddUIVertexTriangleStream({At(0, 0), At(1, 1)}), std::invalid_argument);
    EXPECT_THROW(vh.AddUIVertexStream({At(0, 0)}, {0, 0}), std::invalid_argument);
    EXPECT_THROW(vh.AddUIVertexStream({At(0, 0)}, {0, 0, 1}), std::invalid_argument);
    EXPECT_EQ(vh.currentVertCount(), 3);
    EXPECT_EQ(vh.currentIndexCount(), 0);
    vh.AddTriangle(0, 1, 2);
    EXPECT_EQ(vh.currentIndexCount(), 3);
}

}  // namespace
