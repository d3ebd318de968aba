/*
 * Checks how a bundle manifest is parsed and how its dependency graph is walked. Parse turns JSON
 * text into a manifest or throws ParseError with a reason. On the result, GetDirectDependencies
 * returns what an entry lists, while GetAllDependencies follows the graph and puts a bundle's
 * dependencies ahead of it, so the result can serve as a load order. Cycles are accepted, and the
 * bundle asked about is left out of its own full list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetBundleManifest.h"

using engine::AssetBundleManifest;
using Names = std::vector<std::string>;

namespace {

// a -> b, a -> c, b -> d, c -> d (a diamond); e -> f -> g -> e (a cycle); h alone; s -> s.
const char* kManifest = R"({"bundles": [
    {"name": "a.abpack", "dependencies": ["b.abpack", "c.abpack"]},
    {"name": "b.abpack", "dependencies": ["d.abpack"]},
    {"name": "c.abpack", "dependencies": ["d.abpack"]},
    {"name": "d.abpack"},
    {"name": "ui/e.abpack", "dependencies": ["ui/f.abpack"]},
    {"name": "ui/f.abpack", "dependencies": ["ui/g.abpack"]},
    {"name": "ui/g.abpack", "dependencies": ["ui/e.abpack"]},
    {"name": "h.abpack", "dependencies": []},
    {"name": "s.abpack", "dependencies": ["s.abpack"]}]})";

TEST(AssetBundleManifest, ListsEveryBundleInOrder) {
    auto m = AssetBundleManifest::Parse(kManifest);
    EXPECT_EQ(m->GetAllAssetBundles(), (Names{"a.abpack", "b.abpack", "c.abpack", "d.abpack", "ui/e.abpack",
                                              "ui/f.abpack", "ui/g.abpack", "h.abpack", "s.abpack"}));
    EXPECT_EQ(m->name(), "AssetBundleManifest");
}

TEST(AssetBundleManifest, DirectAndAllDependenciesOfADiamondACycleAndALoop) {
    auto m = AssetBundleManifest::Parse(kManifest);
    struct Case {
        const char* bundle;
        Names direct, all;
    };
    // The full lists are in depth-first order, a name being added after its own dependencies. For
    // a, the walk enters b, adds d, then b, then c, whose d is already there. For ui/e it goes
    // through f to g, finds e again and stops, giving g, f. A bundle that names itself keeps that
    // entry in the direct list only, and an unknown name gives two empty lists instead of an
    // error.
    const std::vector<Case> cases = {
        {"a.abpack", {"b.abpack", "c.abpack"}, {"d.abpack", "b.abpack", "c.abpack"}},  // d once, first
        {"b.abpack", {"d.abpack"}, {"d.abpack"}},
        {"d.abpack", {}, {}},
        {"ui/e.abpack", {"ui/f.abpack"}, {"ui/g.abpack", "ui/f.abpack"}},  // never e itself
        {"ui/g.abpack", {"ui/e.abpack"}, {"ui/f.abpack", "ui/e.abpack"}},
        {"h.abpack", {}, {}},
        {"s.abpack", {"s.abpack"}, {}},
        {"unknown.abpack", {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m->GetDirectDependencies(c.bundle), c.direct) << c.bundle;
        EXPECT_EQ(m->GetAllDependencies(c.bundle), c.all) << c.bundle;
    }
}

TEST(AssetBundleManifest, ALongChainAndARingStayFiniteWithoutRecursion) {
    constexpr int kCount = 20000;
    std::string text = R"({"bundles": [)";
    // Each bundle depends on the next, and the modulo closes the ring: b0 needs b1, and b19999
    // needs b0. A walk that used one stack frame per bundle would go 20000 deep here.
    for (int i = 0; i < kCount; ++i)
        text += (i ? "," : "") + std::string(R"({"name": "b)") + std::to_string(i) + R"(", "dependencies": ["b)" +
                std::to_string((i + 1) % kCount) + R"("]})";
    auto m = AssetBundleManifest::Parse(text + "]}");
    const Names all = m->GetAllDependencies("b0");
    // One less than the ring's size, because b0 is not listed among its own dependencies.
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kCount - 1));
    EXPECT_EQ(all.front(), "b" + std::to_string(kCount - 1));  // the deepest first
    EXPECT_EQ(all.back(), "b1");
}

TEST(AssetBundleManifest, BadManifestsAreRefusedWithTheReason) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // Each reason is only a fragment of the expected message, so the wording around it may change
    // without breaking the case. The last entry, 100000 opening brackets, must end in an ordinary
    // ParseError like the others.
    const std::vector<Case> cases = {
        {"not JSON", "{\"bundles\": [", "not valid JSON at 1:"},
        {"not an object", "[]", "not a JSON object"},
        {"no bundles", "{}", "needs a \"bundles\" array"},
        {"entry not an object", R"({"bundles": [1]})", "bundle 0 is not a JSON object"},
        {"no name", R"({"bundles": [{}]})", "needs a text \"name\""},
        {"leaves its folder", R"({"bundles": [{"name": "../x.abpack"}]})", "absolute or leaves its folder"},
        {"absolute", R"({"bundles": [{"name": "/x.abpack"}]})", "absolute or leaves its folder"},
        {"backslash", R"({"bundles": [{"name": "a\\x.abpack"}]})", "absolute or leaves its folder"},
        {"twice", R"({"bundles": [{"name": "x"}, {"name": "x"}]})", "'x' is listed twice"},
        {"unlisted dependency", R"({"bundles": [{"name": "x", "dependencies": ["y"]}]})",
         "depends on 'y', which the manifest does not list"},
        {"dependency not text", R"({"bundles": [{"name": "x", "dependencies": [3]}]})", "not text"},
        {"dependencies not an array", R"({"bundles": [{"name": "x", "dependencies": "y"}]})", "is not an array"},
        {"unknown field", R"({"bundles": [{"name": "x", "hash": "0"}]})", "unknown field \"hash\""},
        {"deep nesting", std::string(100000, '['), "not valid JSON"},
    };
    for (const Case& c : cases) {
        try {
            // Only ParseError is caught below, so an exception of another type fails the test too.
            // Reaching the next line means that the bad text was accepted.
            AssetBundleManifest::Parse(c.text);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const AssetBundleManifest::ParseError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

}  // namespace
