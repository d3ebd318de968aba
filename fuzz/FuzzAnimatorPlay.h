#pragma once
// Plays an accepted controller the way a scene would, for the controller fuzzer and the test that
// replays its findings (tests/engine/assets/HostileInputTest.cpp): a tree with an object at every
// curve's path (with an Image, a material and a CanvasGroup, so that every property has its target),
// every state played at times before, inside and past its clip, by hand and forwards and backwards.
// Returns what went wrong, "" when nothing: a curve value that is not finite.

#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/image/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace fuzz {

inline engine::GameObject& FuzzTarget(engine::GameObject& parent, engine::Material& material) {
    auto& go = engine::GameObject::CreateUI("part", &parent.transform());
    go.AddComponent<engine::Image>().SetMaterial(&material);
    go.AddComponent<engine::CanvasGroup>();
    return go;
}

inline std::string FuzzAnimatorPlay(engine::Engine& engine, engine::AnimatorController& controller) {
    auto& material = engine.AddAsset(std::make_unique<engine::Material>("fuzz"));
    auto& root = engine::GameObject::CreateUI("root");
    root.AddComponent<engine::Image>().SetMaterial(&material);
    root.AddComponent<engine::CanvasGroup>();
    for (const auto& clip : controller.clips())
        for (const auto& curve : clip.curves) {
            if (curve.path.empty() || root.transform().Find(curve.path)) continue;
            engine::GameObject* at = &root;
            std::size_t from = 0;
            while (from <= curve.path.size()) {
                const std::size_t slash = std::min(curve.path.find('/', from), curve.path.size());
                const std::string name = curve.path.substr(from, slash - from);
                engine::Transform* next = at->transform().Find(name);
                if (!next) {
                    auto& made = FuzzTarget(*at, material);
                    made.SetName(name);
                    next = &made.transform();
                }
                at = &next->gameObject();
                from = slash + 1;
            }
            for (float t : {-1.0f, 0.0f, clip.length / 3, clip.length, clip.length * 2})
                if (!std::isfinite(curve.curve.Evaluate(t))) return "a curve value that is not finite";
        }
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(&controller);
    for (const auto& state : controller.states()) {
        for (double t : {-0.5, 0.0, 0.5, 1.0, 2.5}) {
            animator.SetSpeed(0);
            animator.Play(state.name, t);
            animator.Step(0.25);
        }
        animator.SetSpeed(1);
        animator.Step(0.25);
        animator.SetSpeed(-3);
        animator.Step(0.25);
        // Curves may have switched objects off (the animator's own included); switch them on again.
        root.SetActive(true);
    }
    engine.DestroyImmediate(root);
    engine.DestroyImmediate(material);
    return "";
}

}  // namespace fuzz
