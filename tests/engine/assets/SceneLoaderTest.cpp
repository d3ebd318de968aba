#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Engine.h"
#include "engine/assets/Prefab.h"
#include "engine/core/RectTransform.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/SceneLoaderPrivate.h"
#include "engine/testing/World.h"

using engine::testing::World;

namespace {

// Collects lifecycle records of the recorders of one scene.
class SceneLog : public engine::Behaviour {
public:
    std::string TypeName() const override { return "SceneTest.Log"; }
    std::vector<std::string> entries;
};

// Writes "<tag>.<call>" into the log its field points at; the reference must be resolved by Awake.
class Recorder : public engine::Behaviour {
public:
    std::string TypeName() const override { return "SceneTest.Recorder"; }
    std::string tag;
    engine::Handle<SceneLog> log;

protected:
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const char* call) {
        if (log) log->entries.push_back(tag + "." + call);
    }
};

class Holder : public engine::Behaviour {
public:
    std::string TypeName() const override { return "SceneTest.Holder"; }
    engine::Canvas* canvas = nullptr;
    engine::Handle<engine::GameObject> target;
    engine::Transform* targetTransform = nullptr;
    Recorder* recorder = nullptr;  // given without "component": the first Recorder on the object
    int count = 0;
};

// A component that is not a behaviour.
class Plain : public engine::Component {
public:
    std::string TypeName() const override { return "SceneTest.Plain"; }
};

const bool registered = [] {
    engine::ComponentRegistry::Register<SceneLog>("SceneTest.Log");
    engine::ComponentRegistry::Register<Recorder>("SceneTest.Recorder", [](Recorder& r, engine::FieldReader& f) {
        f.Read("tag", r.tag);
        f.ReadRef("log", r.log);
    });
    engine::ComponentRegistry::Register<Holder>("SceneTest.Holder", [](Holder& h, engine::FieldReader& f) {
        f.ReadRef("canvas", h.canvas);
        f.ReadRef("target", h.target);
        f.ReadRef("targetTransform", h.targetTransform);
        f.ReadRef("recorder", h.recorder);
        f.Read("count", h.count);
    });
    engine::ComponentRegistry::Register<Plain>("SceneTest.Plain");
    return true;
}();

// The shape of the host's start scene: two canvases and a host object with a reference to a canvas.
const char* kStartScene = R"({"objects": [
  {"name": "Canvas_UI", "layer": 5,
   "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [0, 0]},
   "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera", "sortingOrder": 2}}],
   "children": [{"name": "Panel", "rect": {"anchoredPosition": [10, -20], "sizeDelta": [300, 200]}}]},
  {"name": "Canvas_Share", "rect": true, "components": [{"type": "Canvas"}]},
  {"name": "Host", "position": [1, 2, 3], "scale": [2, 2, 2], "rotation": [0, 90, 0],
   "components": [
     {"type": "SceneTest.Holder", "fields": {
        "canvas": {"ref": "Canvas_UI", "component": "Canvas"},
        "target": {"ref": "Host/Child/Grandchild"},
        "targetTransform": {"ref": "Canvas_UI/Panel", "component": "RectTransform"},
        "recorder": {"ref": "Host/Child"},
        "count": 7}}],
   "children": [{"name": "Child", "active": false,
                 "components": [{"type": "SceneTest.Recorder", "enabled": false, "fields": {"tag": "c"}}],
                 "children": [{"name": "Grandchild"}]}]}
]})";

}  // namespace

TEST(SceneLoader, BuildsNestedObjectsWithFieldsAndReferences) {
    World world;
    auto roots = engine::SceneLoader::LoadSceneFromText(kStartScene, "start.json");
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(world.engine().ObjectCount(), 6u);

    auto* ui = world.engine().Find("Canvas_UI");
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->layer, 5);
    auto* uiCanvas = ui->GetComponent<engine::Canvas>();
    ASSERT_TRUE(uiCanvas);
    EXPECT_EQ(uiCanvas->renderMode, engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(uiCanvas->sortingOrder, 2);
    auto* uiRect = dynamic_cast<engine::RectTransform*>(&ui->transform());
    ASSERT_TRUE(uiRect);
    EXPECT_EQ(uiRect->anchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(uiRect->sizeDelta(), (engine::Vector2{0, 0}));
    auto* panel = dynamic_cast<engine::RectTransform*>(ui->transform().Find("Panel"));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->anchoredPosition(), (engine::Vector2{10, -20}));

    auto* share = world.engine().Find("Canvas_Share");
    ASSERT_TRUE(share && share->GetComponent<engine::Canvas>());
    EXPECT_TRUE(dynamic_cast<engine::RectTransform*>(&share->transform()));
    EXPECT_EQ(share->GetComponent<engine::Canvas>()->renderMode, engine::RenderMode::ScreenSpaceOverlay);

    auto* host = world.engine().Find("Host");
    ASSERT_TRUE(host);
    EXPECT_FALSE(dynamic_cast<engine::RectTransform*>(&host->transform()));
    EXPECT_EQ(host->transform().localPosition, (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(host->transform().localScale, (engine::Vector3{2, 2, 2}));
    EXPECT_EQ(host->transform().localEulerAngles, (engine::Vector3{0, 90, 0}));
    auto* holder = host->GetComponent<Holder>();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->count, 7);
    EXPECT_EQ(holder->canvas, uiCanvas);
    EXPECT_EQ(holder->targetTransform, panel);
    auto* child = host->transform().Find("Child");
    ASSERT_TRUE(child);
    EXPECT_FALSE(child->gameObject().activeSelf());
    EXPECT_EQ(holder->target.Raw(), &child->Find("Grandchild")->gameObject());
    ASSERT_TRUE(holder->recorder);
    EXPECT_EQ(holder->recorder, child->gameObject().GetComponent<Recorder>());
    EXPECT_FALSE(holder->recorder->enabled());
    EXPECT_EQ(holder->recorder->tag, "c");
}

TEST(SceneLoader, AwakeRunsForAllOnLoadAndStartInTheNextFrame) {
    World world;
    const char* scene = R"({"objects": [
      {"name": "Log", "components": [{"type": "SceneTest.Log"}]},
      {"name": "A", "components": [{"type": "SceneTest.Recorder", "fields": {"tag": "a", "log": {"ref": "Log"}}}]},
      {"name": "B", "children": [
        {"name": "C", "components": [{"type": "SceneTest.Recorder", "fields": {"tag": "c", "log": {"ref": "Log"}}}]},
        {"name": "D", "active": false,
         "components": [{"type": "SceneTest.Recorder", "fields": {"tag": "d", "log": {"ref": "Log"}}}]}]}
    ]})";
    engine::SceneLoader::LoadSceneFromText(scene);
    auto& log = world.engine().Find("Log")->GetComponent<SceneLog>()->entries;
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable"}));
    world.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable", "a.Start", "c.Start"}));
}

TEST(SceneLoader, LoadReplacesTheSceneButKeepsDontDestroyOnLoadObjects) {
    World world;
    auto& keep = world.engine().CreateGameObject("Keep");
    world.engine().DontDestroyOnLoad(keep);
    engine::SceneLoader::LoadSceneFromText(R"({"objects": [{"name": "Old"}]})");
    engine::Handle<engine::GameObject> old(world.engine().Find("Old"));
    ASSERT_TRUE(old);

    world.root().Write("next.json", R"({"objects": [{"name": "New", "children": [{"name": "Inner"}]}]})");
    auto roots = engine::SceneLoader::LoadScene((world.root().path() / "next.json").string());
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->name(), "New");
    EXPECT_FALSE(old);
    EXPECT_TRUE(world.engine().Find("Keep"));
    EXPECT_TRUE(world.engine().Find("New/Inner"));
    EXPECT_EQ(world.engine().ObjectCount(), 3u);
}

struct BadScene {
    const char* what;
    const char* text;
    const char* location;
    const char* reason;  // a part of the reason
};

class SceneLoaderRefuses : public ::testing::TestWithParam<BadScene> {};

TEST_P(SceneLoaderRefuses, MalformedFileWithPlaceAndReasonLeavingTheSceneAlone) {
    const BadScene& c = GetParam();
    World world;
    engine::SceneLoader::LoadSceneFromText(kStartScene, "start.json");
    const std::size_t before = world.engine().ObjectCount();
    engine::Handle<engine::GameObject> host(world.engine().Find("Host"));

    try {
        engine::SceneLoader::LoadSceneFromText(c.text, "bad.json");
        ADD_FAILURE() << "accepted: " << c.what;
    } catch (const engine::SceneError& e) {
        EXPECT_EQ(e.file(), "bad.json");
        EXPECT_EQ(e.location(), c.location);
        EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(std::string("bad.json")), std::string::npos);
    }
    EXPECT_EQ(world.engine().ObjectCount(), before);
    EXPECT_TRUE(host);
    EXPECT_EQ(engine::Engine::TryCurrent(), &world.engine());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoaderRefuses,
    ::testing::Values(
        BadScene{"trailing comma", "{\"objects\": [\n  {\"name\": \"A\",}\n]}", "2:16", "syntax error"},
        // The column counts characters, not bytes, and names where the parser stopped.
        BadScene{"bad literal after wide characters", "{\"objects\": [{\"name\": \"画布\", \"active\": tru}]}",
                 "1:42", "invalid literal"},
        BadScene{"cut short", "{\"objects\": [\n  {\"name\": \"A\"", "2:15", "unexpected end of input"},
        BadScene{"unknown component type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                 "/objects/0/components/0/type", "unknown component type 'Nope'"},
        BadScene{"wrong field type",
                 R"({"objects": [{"name": "A", "components": [{"type": "Canvas"},
                     {"type": "Canvas", "fields": {"sortingOrder": "top"}}]}]})",
                 "/objects/0/components/1/fields/sortingOrder", "expected an integer"},
        BadScene{"unknown enum value",
                 R"({"objects": [{"name": "A", "components": [{"type": "Canvas", "fields": {"renderMode": "3D"}}]}]})",
                 "/objects/0/components/0/fields/renderMode", "expected one of ScreenSpaceOverlay"},
        BadScene{"unknown field",
                 R"({"objects": [{"name": "A", "components": [{"type": "Canvas", "fields": {"sortOrder": 1}}]}]})",
                 "/objects/0/components/0/fields/sortOrder", "unknown field"},
        BadScene{"reference to a missing object",
                 R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "SceneTest.Holder",
                     "fields": {"target": {"ref": "A/Missing"}}}]}]})",
                 "/objects/1/components/0/fields/target", "no object at 'A/Missing'"},
        BadScene{"reference to a missing component",
                 R"({"objects": [{"name": "A", "components": [{"type": "SceneTest.Holder",
                     "fields": {"canvas": {"ref": "A", "component": "Canvas"}}}]}]})",
                 "/objects/0/components/0/fields/canvas", "'A' has no Canvas"},
        BadScene{"reference of the wrong type",
                 R"({"objects": [{"name": "A", "components": [{"type": "SceneTest.Holder",
                     "fields": {"canvas": {"ref": "A"}}}]}]})",
                 "/objects/0/components/0/fields/canvas", "not to a Canvas"},
        BadScene{"reference that is not a reference",
                 R"({"objects": [{"name": "A", "components": [{"type": "SceneTest.Holder",
                     "fields": {"target": "A"}}]}]})",
                 "/objects/0/components/0/fields/target", "expected a reference"},
        BadScene{"misspelt object key", R"({"objects": [{"name": "A", "actve": false}]})", "/objects/0/actve",
                 "unknown field"},
        BadScene{"object without a name", R"({"objects": [{"name": "A", "children": [{"layer": 1}]}]})",
                 "/objects/0/children/0", "needs a \"name\""},
        BadScene{"layer out of range", R"({"objects": [{"name": "A", "layer": 32}]})", "/objects/0/layer",
                 "from 0 to 31"},
        BadScene{"short vector", R"({"objects": [{"name": "A", "position": [1, 2]}]})", "/objects/0/position",
                 "expected [x, y, z]"},
        BadScene{"enabled on a plain component",
                 R"({"objects": [{"name": "A", "components": [{"type": "SceneTest.Plain", "enabled": true}]}]})",
                 "/objects/0/components/0/enabled", "not a behaviour"},
        BadScene{"prefab file", R"({"prefab": {"name": "A"}})", "", "needs \"objects\""},
        // The library's own exceptions never escape: a number it cannot hold is the loader's error too.
        BadScene{"number out of range", R"({"objects": [{"name": "A", "layer": 1e400}]})", "1:37",
                 "number overflow parsing '1e400'"},
        BadScene{"field number out of range",
                 R"({"objects": [{"name": "A", "components": [{"type": "Canvas", "fields": {"sortingOrder": -1e999}}]}]})",
                 "1:89", "number overflow"},
        BadScene{"invalid escape", "{\"objects\": [{\"name\": \"\\x\"}]}", "1:25", "invalid string"},
        BadScene{"not an object", R"([1, 2])", "", "expected a scene"}),
    [](const ::testing::TestParamInfo<BadScene>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// Texts nesting `depth` arrays or objects inside `prefix` ... `suffix`.
std::string Nested(const std::string& prefix, std::size_t depth, const std::string& suffix, bool objects = false) {
    std::string text = prefix;
    for (std::size_t i = 0; i < depth; ++i) text += objects ? "{\"a\": " : "[";
    text += "1";
    for (std::size_t i = 0; i < depth; ++i) text += objects ? "}" : "]";
    return text + suffix;
}

// Copying, comparing or printing a JSON value recurses once a level: a file nesting values deeply
// must be refused before anything walks it, wherever the nesting is.
TEST(SceneLoader, DeeplyNestedValuesAreRefusedAtTheFirstLevelTooDeep) {
    World world;
    constexpr std::size_t kDeep = 100000;
    const std::string fieldsAt = R"({"objects": [{"name": "A", "components": [{"type": "Canvas", "fields": {"sortingOrder": )";
    const std::string keyAt = R"({"objects": [], "x": )";
    const struct {
        const char* what;
        std::string text;
        std::size_t prefix, levelsBefore, bracketWidth;  // where the nesting starts, how it is written
    } cases[] = {
        {"arrays in a field", Nested(fieldsAt, kDeep, "}}]}]}"), fieldsAt.size(), 6, 1},
        {"objects in a field", Nested(fieldsAt, kDeep, "}}]}]}", true), fieldsAt.size(), 6, 6},
        {"arrays as the file", Nested("", kDeep, ""), 0, 0, 1},
        {"arrays under an unknown key", Nested(keyAt, kDeep, "}"), keyAt.size(), 1, 1},
    };
    for (auto& c : cases) {
        // The file is one line; the column is that of the bracket opening level 513.
        const std::size_t column = c.prefix + (512 - c.levelsBefore) * c.bracketWidth + 1;
        try {
            engine::SceneLoader::LoadSceneFromText(c.text, "deep.json");
            ADD_FAILURE() << "accepted " << c.what;
        } catch (const engine::SceneError& e) {
            EXPECT_EQ(e.location(), "1:" + std::to_string(column)) << c.what;
            EXPECT_NE(e.reason().find("nested deeper than 512 levels"), std::string::npos) << c.what << ": " << e.what();
        }
    }
    EXPECT_EQ(world.engine().ObjectCount(), 0u);

    // Brackets inside texts are no nesting at all.
    const std::string name(kDeep, '[');
    auto roots = engine::SceneLoader::LoadSceneFromText(R"({"objects": [{"name": ")" + name + R"("}]})");
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->name(), name);
}

TEST(SceneLoader, ObjectsNestedTooDeepAreRefusedAtTheFirstObjectTooDeep) {
    World world;
    std::string text = R"({"objects": [)", pointer = "/objects/0";
    for (int i = 0; i <= 128; ++i) text += R"({"name": "o", "children": [)";
    for (int i = 0; i <= 128; ++i) text += "]}";
    text += "]}";
    for (int i = 0; i < 128; ++i) pointer += "/children/0";
    try {
        engine::SceneLoader::LoadSceneFromText(text, "tower.json");
        ADD_FAILURE();
    } catch (const engine::SceneError& e) {
        EXPECT_EQ(e.location(), pointer);
        EXPECT_NE(e.reason().find("nested deeper than 128"), std::string::npos) << e.reason();
    }
}

// A path that is no scene file is refused for what it is, not as a JSON error at 1:1.
TEST(SceneLoader, APathThatIsNoFileIsRefusedForWhatItIs) {
    World world;
    const auto big = world.root().Write("big.json", "{}");
    std::filesystem::resize_file(big, engine::detail::SceneDocument::kMaxFileSize + 1);  // sparse
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {world.root().path().string(), "is a directory"},
        {"/dev/null", "is not a regular file"},
        {big.string(), "is larger than 67108864 bytes"},
    };
    for (auto& c : cases) {
        for (bool prefab : {false, true}) {
            try {
                if (prefab) engine::Prefab::FromFile(c.path);
                else engine::SceneLoader::LoadScene(c.path);
                ADD_FAILURE() << "loaded " << c.path;
            } catch (const engine::SceneError& e) {
                EXPECT_EQ(e.file(), c.path);
                EXPECT_EQ(e.location(), "");
                EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
            }
        }
    }
}

TEST(SceneLoader, MissingFileIsASceneErrorNamingIt) {
    World world;
    const std::string path = (world.root().path() / "absent.json").string();
    try {
        engine::SceneLoader::LoadScene(path);
        ADD_FAILURE() << "loaded a missing file";
    } catch (const engine::SceneError& e) {
        EXPECT_EQ(e.file(), path);
        EXPECT_NE(e.reason().find("does not exist"), std::string::npos);
    }
}

TEST(SceneLoader, SyntaxErrorMessageReadsFileLineColumnReason) {
    World world;
    try {
        engine::SceneLoader::LoadSceneFromText("{\n\"objects\": [}\n", "s.json");
        ADD_FAILURE();
    } catch (const engine::SceneError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("s.json:2:13: syntax error", 0), 0u) << e.what();
    }
}
