#pragma once
// A world for layout tests: UI objects made in code, a frame run to lay them out, and rectangles
// compared with expected values worked out by hand.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/LayoutElement.h"
#include "engine/core/RectTransform.h"
#include "engine/testing/World.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine::testing {

inline void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

class LayoutWorld {
public:
    World world;

    // A root UI object `size` big, its pivot in the middle.
    RectTransform& Root(const std::string& name, Vector2 size) {
        auto& rect = RectOf(world.engine().CreateGameObject(name, nullptr, true));
        rect.SetSizeDelta(size);
        return rect;
    }
    RectTransform& Child(RectTransform& parent, const std::string& name) {
        return RectOf(world.engine().CreateGameObject(name, &parent, true));
    }
    // A child asking for the preferred size `preferred` (a negative value: not set).
    RectTransform& Element(RectTransform& parent, const std::string& name, Vector2 preferred) {
        RectTransform& rect = Child(parent, name);
        auto& element = rect.gameObject().AddComponent<LayoutElement>();
        element.SetPreferredWidth(preferred.x);
        element.SetPreferredHeight(preferred.y);
        return rect;
    }
    static LayoutElement& ElementOf(RectTransform& rect) { return *rect.gameObject().GetComponent<LayoutElement>(); }
    LayoutRebuilder::Stats Layout() { return engine::LayoutRebuilder::Of(world.engine()).Rebuild(); }

private:
    static RectTransform& RectOf(GameObject& go) { return static_cast<RectTransform&>(go.transform()); }
};

}  // namespace engine::testing
