// The animator on a real engine stepped by a scripted clock of 1/8-second frames: curves read at chosen
// normalised times (before 0, past 1, backwards), every kind of property, scene files and the reader's
// refusals.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationFormatError.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/RectTransform.h"
#include "engine/image/Material.h"
#include "engine/testing/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;
using engine::RectTransform;

// "Move" plays a one-second clip: y from 0 to 100, linear; "Loop" a looping two-second clip of x from
// 0 to 200; "Steps" a constant and a smooth curve; "Idle" drives nothing. "Move" runs at 2 x "Speed".
constexpr const char* kController = R"({
  "parameters": {"Speed": 1, "Other": 0.5},
  "defaultState": "Idle",
  "states": [{"name": "Idle"},
             {"name": "Move", "clip": "move", "speed": 2, "speedParameter": "Speed"},
             {"name": "Loop", "clip": "loop"},
             {"name": "Steps", "clip": "steps"}],
  "clips": [
    {"name": "move", "length": 2, "curves": [{"path": "Card", "property": "anchoredPosition.y", "keys": [[0, 0], [2, 100]]}]},
    {"name": "loop", "loop": true, "curves": [{"path": "Card", "property": "anchoredPosition.x", "keys": [[0, 0], [2, 200]]}]},
    {"name": "steps", "length": 1, "curves": [
      {"path": "Card", "property": "sizeDelta.x", "interpolation": "constant", "keys": [[0, 10], [0.5, 20], [1, 30]]},
      {"path": "Card", "property": "sizeDelta.y", "interpolation": "smooth", "keys": [[0, 0], [1, 100]]}]}]
})";

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        controller = &world.engine().AddAsset(AnimatorController::FromText(kController, "card.json"));
        root = &GameObject::CreateUI("Root");
        card = static_cast<RectTransform*>(&GameObject::CreateUI("Card", &root->transform()).transform());
        animator = &root->AddComponent<Animator>();
        animator->SetController(controller);
        clock.RunFrame();  // the first frame has no time
    }
    float Y() const { return card->anchoredPosition().y; }

    engine::testing::World world;
    engine::HeadlessRunner clock{world.engine(), 0.125};
    AnimatorController* controller = nullptr;
    GameObject* root = nullptr;
    RectTransform* card = nullptr;
    Animator* animator = nullptr;
};

// A state played at a time and then run for some frames, and the pose seen.
struct TimeCase {
    const char* what;
    const char* state;
    double at;          // normalised time played at
    float speed;        // the animator's speed (0 = manual)
    float speedParameter;
    int frames;         // frames of 1/8 s run after the play (the play's own frame included)
    double time;        // normalised time expected
    float x, y;         // the card's anchored position expected
};

const TimeCase kTimes[] = {
    {"manual pose at a time", "Move", 0.25, 0, 1, 3, 0.25, 0, 25},
    {"manual pose before the start is the first", "Move", -0.5, 0, 1, 1, -0.5, 0, 0},
    {"manual pose past the end is the last", "Move", 1.75, 0, 1, 1, 1.75, 0, 100},
    {"the play's own frame shows the asked time", "Move", 0.5, 1, 1, 1, 0.5, 0, 50},
    // 2 (state) x 1 (Speed) / 2 s: an eighth of the clip a frame.
    {"forwards", "Move", 0, 1, 1, 3, 0.25, 0, 25},
    {"forwards stops at the end", "Move", 0.75, 1, 1, 6, 1, 0, 100},
    {"Speed multiplies the state's speed", "Move", 0, 1, 3, 2, 0.375, 0, 37.5},
    {"the animator's speed multiplies too", "Move", 0, 0.5, 1, 3, 0.125, 0, 12.5},
    {"negative Speed runs backwards", "Move", 0.75, 1, -2, 2, 0.5, 0, 50},
    {"backwards holds at 0", "Move", 0.5, 1, -3, 5, 0, 0, 0},
    {"backwards from before the start holds at 0", "Move", -0.3, 1, -3, 2, 0, 0, 0},
    {"forwards from past the end holds at 1", "Move", 1.5, 1, 1, 2, 1, 0, 100},
    // The loop: 2 s long, 1/16 of it a frame.
    {"a loop wraps past 1", "Loop", 1.25, 0, 1, 1, 1.25, 50, 0},
    {"a loop wraps before 0", "Loop", -0.25, 0, 1, 1, -0.25, 150, 0},
    {"a loop runs on past its end", "Loop", 0.9375, 1, 1, 3, 1.0625, 12.5, 0},
};

class AnimatorTimes : public AnimatorTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(AnimatorTimes, PoseAtTheExpectedTime) {
    const TimeCase& c = GetParam();
    animator->SetSpeed(c.speed);
    animator->SetFloat("Speed", c.speedParameter);
    animator->Play(c.state, c.at);
    clock.RunFrames(c.frames);
    EXPECT_TRUE(animator->IsInState(c.state));
    EXPECT_NEAR(animator->normalizedTime(), c.time, 1e-9);
    EXPECT_NEAR(card->anchoredPosition().x, c.x, 1e-3);
    EXPECT_NEAR(Y(), c.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorTimes, ::testing::ValuesIn(kTimes), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});

TEST_F(AnimatorTest, ConstantAndSmoothCurvesBetweenKeys) {
    animator->SetSpeed(0);
    const struct {
        double at;
        float width, height;
    } poses[] = {{0, 10, 0}, {0.25, 10, 15.625f}, {0.5, 20, 50}, {0.75, 20, 84.375f}, {1, 30, 100}, {2, 30, 100}};
    for (const auto& p : poses) {
        animator->Play("Steps", p.at);
        clock.RunFrame();
        EXPECT_FLOAT_EQ(card->sizeDelta().x, p.width) << p.at;
        EXPECT_NEAR(card->sizeDelta().y, p.height, 1e-3) << p.at;
    }
}

TEST_F(AnimatorTest, PlayWithoutATimeContinuesTheCurrentStateOrStartsAnotherAtZero) {
    animator->Play("Move", 0.5);
    clock.RunFrames(2);  // 0.5, then 0.625
    animator->Play("Move");
    clock.RunFrame();
    EXPECT_NEAR(animator->normalizedTime(), 0.75, 1e-9) << "the current state goes on from where it is";
    animator->Play("Loop");
    clock.RunFrame();
    EXPECT_EQ(animator->currentStateName(), "Loop");
    EXPECT_NEAR(animator->normalizedTime(), 0, 1e-9);
}

TEST_F(AnimatorTest, UnknownStatesAndParametersWarnAndChangeNothing) {
    std::vector<std::string> warnings;
    const int token = engine::Debug::AddLogListener([&](const engine::LogEntry& e) { warnings.push_back(e.condition); });
    animator->Play("Move", 0.5);
    animator->Play("Fly", 0.25);
    animator->SetFloat("Height", 3);
    EXPECT_EQ(animator->GetFloat("Height"), 0);
    clock.RunFrame();
    engine::Debug::RemoveLogListener(token);
    EXPECT_EQ(animator->currentStateName(), "Move");
    EXPECT_FLOAT_EQ(Y(), 50);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "Animator on 'Root': no state named 'Fly'");
    EXPECT_EQ(warnings[1], "Animator on 'Root': no parameter named 'Height'");
    EXPECT_THROW(animator->Play("Move", std::nan("")), std::invalid_argument);
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPoseAndEnabledAgainGoesOn) {
    animator->Play("Move", 0);
    clock.RunFrames(2);
    EXPECT_FLOAT_EQ(Y(), 12.5f);
    animator->SetEnabled(false);
    clock.RunFrames(4);
    EXPECT_FLOAT_EQ(Y(), 12.5f);
    EXPECT_EQ(engine::AnimatorSystem::Of(world.engine()).Count(), 0u);
    animator->SetEnabled(true);
    clock.RunFrame();
    EXPECT_FLOAT_EQ(Y(), 25);
}

// Every kind of property, on the animator's object and on children, at the middle of a clip.
TEST(AnimatorProperties, EveryPropertyKindIsSetOnItsTarget) {
    engine::testing::World world;
    engine::HeadlessRunner clock{world.engine(), 0.125};
    auto& controller = world.engine().AddAsset(AnimatorController::FromText(R"({
      "states": [{"name": "All", "clip": "all"}],
      "clips": [{"name": "all", "length": 1, "curves": [
        {"property": "localScale.x", "keys": [[0, 1], [1, 3]]},
        {"property": "localScale.y", "keys": [[0, 1], [1, 0]]},
        {"property": "localScale.z", "keys": [[0, 1], [1, 5]]},
        {"property": "localEulerAngles.z", "keys": [[0, 0], [1, 90]]},
        {"path": "Face", "property": "anchoredPosition.x", "keys": [[0, 0], [1, -40]]},
        {"path": "Face", "property": "sizeDelta.y", "keys": [[0, 100], [1, 300]]},
        {"path": "Face", "property": "color.r", "keys": [[0, 1], [1, 0]]},
        {"path": "Face", "property": "color.a", "keys": [[0, 0], [1, 1]]},
        {"path": "Face", "property": "fillAmount", "keys": [[0, 0], [1, 1]]},
        {"path": "Face", "property": "material._Cut", "keys": [[0, 0], [1, 2]]},
        {"path": "Face", "property": "material._Color.g", "keys": [[0, 1], [1, 0]]},
        {"path": "Face", "property": "material._Glow.b", "keys": [[0, 0], [1, 1]]},
        {"path": "Group", "property": "canvasGroup.alpha", "keys": [[0, 1], [1, 0]]},
        {"path": "Group/Back", "property": "active", "keys": [[0, 1], [0.5, 0]]},
        {"path": "Group/Front", "property": "active", "keys": [[0, 0], [0.5, 1]]}]}]})", "all.json"));
    auto& root = GameObject::CreateUI("Root");
    auto& face = GameObject::CreateUI("Face", &root.transform());
    auto& image = face.AddComponent<engine::Image>();
    auto& material = world.engine().AddAsset(std::make_unique<engine::Material>("card"));
    image.SetMaterial(&material);
    auto& group = GameObject::CreateUI("Group", &root.transform());
    auto& canvasGroup = group.AddComponent<engine::CanvasGroup>();
    auto& back = GameObject::CreateUI("Back", &group.transform());
    auto& front = GameObject::CreateUI("Front", &group.transform());
    front.SetActive(false);
    auto& animator = root.AddComponent<Animator>();
    animator.SetController(&controller);
    animator.SetSpeed(0);
    animator.Play("All", 0.5);
    clock.RunFrame();

    EXPECT_FLOAT_EQ(root.transform().localScale.x, 2);
    EXPECT_FLOAT_EQ(root.transform().localScale.y, 0.5f);
    EXPECT_FLOAT_EQ(root.transform().localScale.z, 3);
    EXPECT_FLOAT_EQ(root.transform().localEulerAngles.z, 45);
    auto& faceRect = static_cast<RectTransform&>(face.transform());
    EXPECT_FLOAT_EQ(faceRect.anchoredPosition().x, -20);
    EXPECT_FLOAT_EQ(faceRect.sizeDelta().y, 200);
    EXPECT_FLOAT_EQ(image.color.r, 0.5f);
    EXPECT_FLOAT_EQ(image.color.g, 1);
    EXPECT_FLOAT_EQ(image.color.a, 0.5f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Cut"), 1);
    EXPECT_FLOAT_EQ(material.color().g, 0.5f);
    EXPECT_FLOAT_EQ(material.color().r, 1);
    EXPECT_FLOAT_EQ(material.GetColor("_Glow").b, 0.5f);
    EXPECT_FLOAT_EQ(material.GetColor("_Glow").r, 1) << "the other channels keep their values";
    EXPECT_FLOAT_EQ(canvasGroup.alpha(), 0.5f);
    EXPECT_FALSE(back.activeSelf());
    EXPECT_TRUE(front.activeSelf());
    EXPECT_EQ(animator.appliedCurves(), 15u);

    animator.Play("All", 0.25);
    clock.RunFrame();
    EXPECT_TRUE(back.activeSelf()) << "a constant curve: the earlier key holds until the next";
    EXPECT_FALSE(front.activeSelf());
}

TEST(AnimatorProperties, AMissingTargetIsSkippedWithOneWarning) {
    engine::testing::World world;
    engine::HeadlessRunner clock{world.engine(), 0.125};
    auto& controller = world.engine().AddAsset(AnimatorController::FromText(R"({
      "states": [{"name": "A", "clip": "a"}],
      "clips": [{"name": "a", "curves": [
        {"path": "Gone", "property": "localScale.x", "keys": [[0, 2], [1, 2]]},
        {"property": "fillAmount", "keys": [[0, 0.5]]},
        {"property": "localScale.y", "keys": [[0, 4], [1, 4]]}]}]})", "a.json"));
    std::vector<std::string> warnings;
    const int token = engine::Debug::AddLogListener([&](const engine::LogEntry& e) { warnings.push_back(e.condition); });
    auto& root = GameObject::CreateUI("Root");
    auto& animator = root.AddComponent<Animator>();
    animator.SetController(&controller);
    clock.RunFrames(3);
    engine::Debug::RemoveLogListener(token);
    EXPECT_FLOAT_EQ(root.transform().localScale.y, 4);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Animator on 'Root': no object 'Gone' for localScale.x",
                                                  "Animator on 'Root': '' has no Image for fillAmount"}));
}

// An animator that deactivates another animator's object in the same pass: the other is skipped from
// then on and the system's list stays whole.
TEST(AnimatorProperties, AnAnimatorSwitchedOffByAnotherInTheSamePassIsSkipped) {
    engine::testing::World world;
    engine::HeadlessRunner clock{world.engine(), 0.125};
    auto& off = world.engine().AddAsset(AnimatorController::FromText(
        R"({"states": [{"name": "S", "clip": "c"}], "clips": [{"name": "c", "curves": [
             {"path": "B", "property": "active", "keys": [[0, 0]]}]}]})", "off.json"));
    auto& grow = world.engine().AddAsset(AnimatorController::FromText(
        R"({"states": [{"name": "S", "clip": "c"}], "clips": [{"name": "c", "length": 1, "curves": [
             {"property": "localScale.x", "keys": [[0, 0], [1, 1]]}]}]})", "grow.json"));
    auto& root = GameObject::CreateUI("Root");
    auto& b = GameObject::CreateUI("B", &root.transform());
    root.AddComponent<Animator>().SetController(&off);
    b.AddComponent<Animator>().SetController(&grow);
    clock.RunFrames(4);
    EXPECT_FALSE(b.activeSelf());
    EXPECT_FLOAT_EQ(b.transform().localScale.x, 1) << "switched off before its turn in the first pass, it never moved";
    EXPECT_EQ(engine::AnimatorSystem::Of(world.engine()).Count(), 1u);
}

TEST(AnimatorScene, InlineAndNamedControllersFromASceneFile) {
    engine::testing::World world;
    engine::HeadlessRunner clock{world.engine(), 0.125};
    auto& named = world.engine().AddAsset(AnimatorController::FromText(
        R"({"states": [{"name": "Spin", "clip": "spin"}],
            "clips": [{"name": "spin", "length": 1, "curves": [{"property": "localEulerAngles.z", "keys": [[0, 0], [1, 360]]}]}]})",
        "x"));
    named.SetName("anim/spin.json");
    const auto roots = engine::SceneLoader::LoadSceneFromText(R"({"objects": [
      {"name": "Inline", "rect": true, "components": [{"type": "Animator", "fields": {"speed": 0.5, "controller": {
         "states": [{"name": "Grow", "clip": "grow"}],
         "clips": [{"name": "grow", "length": 1, "curves": [{"property": "localScale.x", "keys": [[0, 1], [1, 2]]}]}]}}}]},
      {"name": "Named", "rect": true, "components": [{"type": "Animator", "fields": {"controller": "Anim/Spin.json"}}]}]})",
                                                              "scene.json");
    ASSERT_EQ(roots.size(), 2u);
    clock.RunFrames(3);  // 0, then two eighths at half speed
    EXPECT_FLOAT_EQ(roots[0]->transform().localScale.x, 1.125f);
    EXPECT_FLOAT_EQ(roots[1]->transform().localEulerAngles.z, 90);
    EXPECT_EQ(roots[1]->GetComponent<Animator>()->runtimeAnimatorController(), &named);
}

TEST(AnimatorScene, ABadInlineControllerRefusesTheSceneNamingThePlace) {
    engine::testing::World world;
    try {
        engine::SceneLoader::LoadSceneFromText(R"({"objects": [{"name": "A", "components": [{"type": "Animator",
          "fields": {"controller": {"states": [{"name": "S", "clip": "missing"}]}}}]}]})",
                                               "scene.json");
        FAIL() << "accepted";
    } catch (const engine::SceneError& e) {
        EXPECT_EQ(e.location(), "/objects/0/components/0/fields/controller") << e.what();
        EXPECT_NE(e.reason().find("/states/0/clip"), std::string::npos) << e.reason();
        EXPECT_NE(e.reason().find("no clip named 'missing'"), std::string::npos) << e.reason();
    }
}

TEST(AnimatorScene, ANamedControllerLoadedLaterIsFoundWhenTheAnimatorPlays) {
    engine::testing::World world;
    engine::HeadlessRunner clock{world.engine(), 0.125};
    std::vector<std::string> warnings;
    const int token = engine::Debug::AddLogListener([&](const engine::LogEntry& e) { warnings.push_back(e.condition); });
    const auto roots = engine::SceneLoader::LoadSceneFromText(
        R"({"objects": [{"name": "A", "components": [{"type": "Animator", "fields": {"controller": "late"}}]}]})", "s.json");
    clock.RunFrames(3);
    auto& late = world.engine().AddAsset(AnimatorController::FromText(
        R"({"states": [{"name": "S", "clip": "c"}], "clips": [{"name": "c", "curves": [{"property": "localScale.x", "keys": [[0, 7]]}]}]})",
        "late"));
    clock.RunFrame();
    engine::Debug::RemoveLogListener(token);
    EXPECT_EQ(roots[0]->GetComponent<Animator>()->runtimeAnimatorController(), &late);
    EXPECT_FLOAT_EQ(roots[0]->transform().localScale.x, 7);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Animator on 'A': no controller named 'late' is loaded"}));
}

// What the reader refuses, and where it says the fault is.
struct BadController {
    const char* what;
    std::string text;
    const char* location;
    const char* reason;
};

// `count` copies of `item` separated by commas.
std::string Repeat(const std::string& item, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) out += ',';
        out += item;
    }
    return out;
}

// `count` keys half a second apart.
std::string Keys(std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) out += ',';
        out += '[';
        out += std::to_string(i / 2);
        out += i % 2 ? ".5,0]" : ",0]";
    }
    return out;
}

std::string StatesNamed(std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) out += ',';
        out += R"({"name": "s)";
        out += std::to_string(i);
        out += "\"}";
    }
    return out;
}

const std::vector<BadController> kBad = {
    {"syntax error", "{\"states\": [\n  {\"name\": }]}", "2:12", ""},
    {"not an object", "[]", "", "a controller is an object"},
    {"unknown key", R"({"states": [{"name": "A"}], "layers": []})", "/layers", "unknown key 'layers'"},
    {"no states", R"({"clips": []})", "", "needs \"states\""},
    {"empty states", R"({"states": []})", "/states", "non-empty"},
    {"duplicate state", R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1/name", "a second state named 'A'"},
    {"unknown clip", R"({"states": [{"name": "A", "clip": "c"}]})", "/states/0/clip", "no clip named 'c'"},
    {"unknown speed parameter", R"({"states": [{"name": "A", "speedParameter": "Speed"}]})", "/states/0/speedParameter",
     "no parameter named 'Speed'"},
    {"unknown default state", R"({"states": [{"name": "A"}], "defaultState": "B"})", "/defaultState", "no state named 'B'"},
    {"string speed", R"({"states": [{"name": "A", "speed": "2"}]})", "/states/0/speed", "expected a number"},
    {"huge number", R"({"states": [{"name": "A", "speed": 1e300}]})", "/states/0/speed", "not finite"},
    {"unknown property", R"({"states": [{"name": "A"}], "clips": [{"name": "c", "curves": [{"property": "position.q", "keys": [[0, 1]]}]}]})",
     "/clips/0/curves/0/property", "unknown property 'position.q'"},
    {"empty material property", R"({"states": [{"name": "A"}], "clips": [{"name": "c", "curves": [{"property": "material..a", "keys": [[0, 1]]}]}]})",
     "/clips/0/curves/0/property", "unknown property"},
    {"keys out of order", R"({"states": [{"name": "A"}], "clips": [{"name": "c", "curves": [{"property": "active", "keys": [[0, 1], [0.5, 0], [0.5, 1]]}]}]})",
     "/clips/0/curves/0/keys/2", "key times must increase"},
    {"negative key time", R"({"states": [{"name": "A"}], "clips": [{"name": "c", "curves": [{"property": "active", "keys": [[-1, 1]]}]}]})",
     "/clips/0/curves/0/keys/0", "outside 0 to 3600"},
    {"key of three numbers", R"({"states": [{"name": "A"}], "clips": [{"name": "c", "curves": [{"property": "active", "keys": [[0, 1, 2]]}]}]})",
     "/clips/0/curves/0/keys/0", "a key is [time, value]"},
    {"no keys", R"({"states": [{"name": "A"}], "clips": [{"name": "c", "curves": [{"property": "active", "keys": []}]}]})",
     "/clips/0/curves/0/keys", "non-empty"},
    {"zero length", R"({"states": [{"name": "A"}], "clips": [{"name": "c", "length": 0}]})", "/clips/0/length", "0.001 to 3600 seconds"},
    {"path with an empty segment", R"({"states": [{"name": "A"}], "clips": [{"name": "c", "curves": [{"path": "A//B", "property": "active", "keys": [[0, 1]]}]}]})",
     "/clips/0/curves/0/path", "not a path"},
    {"duplicate clip", R"({"states": [{"name": "A"}], "clips": [{"name": "c"}, {"name": "c"}]})", "/clips/1/name", "a second clip"},
    {"control character in a name", "{\"states\": [{\"name\": \"A\\u0001\"}]}", "/states/0/name", "control characters"},
    {"long name", R"({"states": [{"name": ")" + std::string(129, 'n') + R"("}]})", "/states/0/name", "129 bytes"},
    {"too many states", R"({"states": [)" + StatesNamed(257) + "]}", "/states", "257 states (at most 256)"},
    {"too many keys in a curve", R"({"states": [{"name": "A"}], "clips": [{"name": "c", "curves": [{"property": "active", "keys": [)" +
     Keys(4097) + "]}]}]}",
     "/clips/0/curves/0/keys", "4097 keys (at most 4096)"},
    {"too many keys in all", R"({"states": [{"name": "A"}], "clips": [{"name": "c", "curves": [)" +
     Repeat(R"({"property": "active", "keys": [)" + Keys(4096) + "]}", 65) + "]}]}",
     "/clips/0/curves/64/keys", "more than 262144 keys"},
    {"deep nesting", R"({"states": [{"name": "A"}], "clips": )" + std::string(600, '[') + std::string(600, ']') + "}", "", "deep"},
    {"oversized text", std::string(AnimatorController::kMaxFileSize + 1, ' '), "", "bytes (at most"},
};

TEST(AnimatorControllerReader, RefusesBadControllersNamingThePlace) {
    for (const auto& c : kBad) {
        try {
            AnimatorController::FromText(c.text, "card.json");
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const engine::AnimationFormatError& e) {
            EXPECT_EQ(e.file(), "card.json") << c.what;
            EXPECT_EQ(e.location().substr(0, std::string(c.location).size()), c.location) << c.what << ": " << e.what();
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(AnimatorControllerReader, DefaultsOfAnAcceptedController) {
    auto c = AnimatorController::FromText(R"({"parameters": {"Speed": 1.5},
      "states": [{"name": "Idle"}, {"name": "Run", "clip": "run", "speedParameter": "Speed"}],
      "clips": [{"name": "run", "curves": [{"property": "active", "keys": [[0, 1], [0.75, 0]]},
                                           {"property": "color.a", "keys": [[0, 1]]}]},
                {"name": "pose", "curves": [{"property": "color.a", "keys": [[0, 1]]}]}]})",
                                          "c.json");
    EXPECT_EQ(c->defaultState(), 0) << "the first state when none is named";
    EXPECT_EQ(c->states()[0].clip, engine::AnimatorState::kNone);
    EXPECT_EQ(c->states()[1].speedParameter, 0);
    EXPECT_FLOAT_EQ(c->parameters()[0].defaultValue, 1.5f);
    EXPECT_FLOAT_EQ(c->clips()[0].length, 0.75f) << "a clip lasts until its last key";
    EXPECT_FLOAT_EQ(c->clips()[1].length, 1) << "a clip of poses at 0 lasts a second";
    EXPECT_FALSE(c->clips()[0].loop);
    EXPECT_EQ(c->clips()[0].curves[0].curve.interpolation(), engine::CurveInterpolation::Constant);
    EXPECT_EQ(c->clips()[0].curves[1].curve.interpolation(), engine::CurveInterpolation::Linear);
    EXPECT_EQ(c->CurveCount(), 3u);
}

}  // namespace
