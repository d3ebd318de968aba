/*
 * Checks the lookup from component names to types, and the reader that fills C++ variables from a
 * component's JSON fields. The registry is shared by the whole process: one test type enters it
 * during static initialisation, before the tests run, and another is offered under the same name
 * to be refused. A reader is built from the fields, a path prefix for its errors and a resolver
 * for references. Reads come first and CheckAllRead last, because it reports the fields that no
 * read has asked for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ui/Canvas.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/testing/World.h"

using engine::ComponentRegistry;
using engine::FieldError;
using engine::FieldReader;
using nlohmann::json;

namespace {

class Gauge : public engine::Behaviour {
public:
    std::string TypeName() const override { return "RegistryTest.Gauge"; }
};
// A second type that competes for Gauge's name. It is not registered under its own name either, so
// looking it up by type has to fail.
class Dial : public engine::Behaviour {
public:
    std::string TypeName() const override { return "RegistryTest.Dial"; }
};

// The initialiser is there for its side effect: it registers Gauge before main starts, so the
// order of the tests does not matter.
const bool registered = ComponentRegistry::Register<Gauge>("RegistryTest.Gauge");

}  // namespace

TEST(ComponentRegistry, EngineTypesAreRegisteredFromTheStart) {
    const auto* canvas = ComponentRegistry::Find("Canvas");
    ASSERT_TRUE(canvas);
    // make gives an owning pointer to the base type; the cast and isInstance then confirm
    // independently that it is a Canvas.
    auto made = canvas->make();
    EXPECT_TRUE(dynamic_cast<engine::Canvas*>(made.get()));
    EXPECT_TRUE(canvas->isInstance(*made));
    const auto names = ComponentRegistry::Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "Canvas"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "RegistryTest.Gauge"), names.end());
}

// Find answers an unknown name with null, for callers that can go on without it, while Get throws.
// The message holds the missing name and also the known ones, of which Canvas is taken as a
// sample.
TEST(ComponentRegistry, UnknownTypeErrorNamesItAndTheKnownOnes) {
    EXPECT_EQ(ComponentRegistry::Find("Thistlecombe.Nothing"), nullptr);
    try {
        ComponentRegistry::Get("Thistlecombe.Nothing");
        ADD_FAILURE();
    } catch (const engine::UnknownComponentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("unknown component type 'Thistlecombe.Nothing'"), std::string::npos) << what;
        EXPECT_NE(what.find("Canvas"), std::string::npos) << what;
    }
}

// Repeating the same pair of name and type is harmless, but a second type under a taken name
// throws. The lookups afterwards show that the refused call neither replaced Gauge nor left an
// entry for Dial.
TEST(ComponentRegistry, ANameBelongsToOneType) {
    EXPECT_TRUE(ComponentRegistry::Register<Gauge>("RegistryTest.Gauge"));  // again: no change
    EXPECT_THROW(ComponentRegistry::Register<Dial>("RegistryTest.Gauge"), std::logic_error);
    EXPECT_EQ(ComponentRegistry::Get("RegistryTest.Gauge").type, std::type_index(typeid(Gauge)));
    EXPECT_EQ(ComponentRegistry::FindByType(typeid(Gauge))->name, "RegistryTest.Gauge");
    EXPECT_EQ(ComponentRegistry::FindByType(typeid(Dial)), nullptr);
}

TEST(FieldReader, ReadsEveryKindAndLeavesAbsentFieldsAlone) {
    const json fields = json::parse(R"({"b": true, "i": -4, "f": 2.5, "fi": 3, "s": "文字", "v2": [1, 2],
                                        "v3": [1, 2, 3], "rgb": [1, 0.5, 0], "rgba": [0, 0, 0, 0.25]})");
    FieldReader reader(fields, "/x", nullptr);
    bool b = false;
    // Starts at a value of its own, so that a read of an absent field that wrote a default would
    // be noticed.
    int i = 0, untouched = 11;
    float f = 0, fi = 0;
    std::string s;
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Color rgb, rgba;
    // The type of the variable picks the kind of read. && stops at the first false, and the fields
    // after it would then also count as unread in CheckAllRead.
    EXPECT_TRUE(reader.Read("b", b) && reader.Read("i", i) && reader.Read("f", f) && reader.Read("fi", fi) &&
                reader.Read("s", s) && reader.Read("v2", v2) && reader.Read("v3", v3) && reader.Read("rgb", rgb) &&
                reader.Read("rgba", rgba));
    EXPECT_FALSE(reader.Read("absent", untouched));
    EXPECT_TRUE(b);
    EXPECT_EQ(i, -4);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(fi, 3.0f);  // an integer is a fine float
    EXPECT_EQ(s, "文字");
    EXPECT_EQ(v2, (engine::Vector2{1, 2}));
    EXPECT_EQ(v3, (engine::Vector3{1, 2, 3}));
    // Three components leave alpha at 1; the fourth, when given, sets it, as the next line shows.
    EXPECT_EQ(rgb, (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(rgba, (engine::Color{0, 0, 0, 0.25f}));
    EXPECT_EQ(untouched, 11);
    EXPECT_NO_THROW(reader.CheckAllRead());
}

TEST(FieldReader, WrongValuesNameTheFieldByPointer) {
    // The numbers out of range lie just outside or far beyond the type: 4294967296 is 2^32,
    // -2147483649 is one below the smallest 32-bit int, and 1e300 exceeds the largest float, about
    // 3.4e38. Text that looks like a number is not converted, and 1.5 is not cut down to an int.
    const struct {
        const char* value;
        const char* kind;
        const char* reason;
    } cases[] = {
        {"1", "bool", "expected true or false"},       {"1.5", "int", "expected an integer"},
        {"\"1\"", "int", "expected an integer"},       {"4294967296", "int", "out of range"},
        {"-2147483649", "int", "out of range"},         {"\"x\"", "float", "expected a number"},
        {"1e300", "float", "out of range"},             {"7", "string", "expected a text"},
        {"[1, \"2\"]", "vector2", "expected [x, y]"},   {"[1, 2, 3]", "vector2", "expected [x, y]"},
        {"[1, 2]", "color", "expected [r, g, b]"},      {"\"ScreenSpace\"", "enum", "expected one of"},
        {"{\"ref\": 1}", "ref", "expected a reference"}, {"{\"ref\": \"A\", \"kind\": 1}", "ref", "no key \"kind\""},
    };
    for (auto& c : cases) {
        const json fields = {{"odd/name", json::parse(c.value)}};
        // No resolver is needed, because both reference cases are malformed and are refused before
        // anything is looked up.
        FieldReader reader(fields, "/objects/0/components/1/fields", nullptr);
        const std::string kind = c.kind;
        try {
            bool b;
            int i;
            float f;
            std::string s;
            engine::Vector2 v;
            engine::Color col;
            engine::RenderMode mode;
            engine::GameObject* go;
            // Exactly one of these reads runs for each case, and it should throw, so the variables
            // above need no starting values.
            if (kind == "bool") reader.Read("odd/name", b);
            if (kind == "int") reader.Read("odd/name", i);
            if (kind == "float") reader.Read("odd/name", f);
            if (kind == "string") reader.Read("odd/name", s);
            if (kind == "vector2") reader.Read("odd/name", v);
            if (kind == "color") reader.Read("odd/name", col);
            if (kind == "enum") reader.ReadEnum("odd/name", mode);
            if (kind == "ref") reader.ReadRef("odd/name", go);
            ADD_FAILURE() << c.value << " accepted as " << c.kind;
        } catch (const FieldError& e) {
            // A slash inside a name is written ~1 in a JSON pointer, so that it is not taken for a
            // separator.
            EXPECT_EQ(e.pointer(), "/objects/0/components/1/fields/odd~1name");
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << c.value << ": " << e.reason();
        }
    }
}

TEST(FieldReader, AFieldNoReadAskedForIsAnError) {
    const json fields = {{"known", 1}, {"stray", 2}};
    FieldReader reader(fields, "/f", nullptr);
    int known = 0;
    // Marks the field as asked for, which leaves "stray" as the only one CheckAllRead can object
    // to.
    reader.Read("known", known);
    try {
        reader.CheckAllRead();
        ADD_FAILURE();
    } catch (const FieldError& e) {
        EXPECT_EQ(e.pointer(), "/f/stray");
        EXPECT_EQ(e.reason(), "unknown field");
    }
}

TEST(FieldReader, ReferencesGoThroughTheResolverAndNullClears) {
    engine::testing::World world;
    auto& target = world.engine().CreateGameObject("Target");
    auto& gauge = target.AddComponent<Gauge>();
    std::vector<std::string> asked;
    // Stands in for the scene's lookup and notes each request as "path|component". The component
    // part is empty when the JSON names none, and the object itself is returned then.
    engine::ReferenceResolver resolver = [&](const std::string& path, const std::string& component) -> engine::Object& {
        asked.push_back(path + "|" + component);
        if (component.empty()) return target;
        if (component == "RegistryTest.Gauge") return gauge;
        throw std::runtime_error("'" + path + "' has no " + component);
    };
    const json fields = json::parse(R"({"object": {"ref": "Target"}, "typed": {"ref": "Target"},
        "named": {"ref": "Target", "component": "RegistryTest.Gauge"}, "none": null,
        "bad": {"ref": "Target", "component": "Canvas"}})");
    FieldReader reader(fields, "/f", resolver);
    engine::Handle<engine::GameObject> object;
    Gauge* typed = nullptr;
    engine::Handle<Gauge> named;
    // Starts out pointing at something, so that the null in the JSON visibly clears it.
    engine::Behaviour* none = &gauge;
    EXPECT_TRUE(reader.ReadRef("object", object));
    // The resolver is asked without a component name and returns the whole object; the reader then
    // looks for a Gauge on it, guided by the variable's type.
    EXPECT_TRUE(reader.ReadRef("typed", typed));  // the first Gauge on the object
    EXPECT_TRUE(reader.ReadRef("named", named));
    // A null field is present, so the read returns true, unlike one for an absent field.
    EXPECT_TRUE(reader.ReadRef("none", none));
    EXPECT_EQ(object.Raw(), &target);
    EXPECT_EQ(typed, &gauge);
    EXPECT_EQ(named.Raw(), &gauge);
    EXPECT_EQ(none, nullptr);
    engine::Canvas* canvas = nullptr;
    try {
        reader.ReadRef("bad", canvas);
        ADD_FAILURE();
    } catch (const FieldError& e) {
        EXPECT_EQ(e.pointer(), "/f/bad");
        // The resolver's own exception comes back as a FieldError with its text kept and the
        // field's place added.
        EXPECT_EQ(e.reason(), "'Target' has no Canvas");
    }
    // Four requests for five fields: the null one is settled without asking the resolver.
    EXPECT_EQ(asked, (std::vector<std::string>{"Target|", "Target|", "Target|RegistryTest.Gauge", "Target|Canvas"}));
}
