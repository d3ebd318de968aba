// RubPokerUtility: the card squeeze, prepared and ended by scripts.

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/image/Material.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/Function.h"
#include "ui/RubPokerUtility.h"

namespace {

// The script's callback, called only while it is alive.
RubPokerUtility::Callback ScriptCallback(lua::Function fn) {
    if (!fn.IsAlive()) return nullptr;
    return [fn = std::move(fn)] {
        if (fn.IsAlive()) fn.Call();
    };
}

template <engine::Handle<engine::Material> RubPokerUtility::*Field>
void BindMaterial(lua::ClassBuilder<RubPokerUtility>& c, const char* name, const char* description) {
    c.Property(name, [](const RubPokerUtility& r) { return (r.*Field).TryGet(); },
               [](RubPokerUtility& r, engine::Material* m) { r.*Field = engine::Handle<engine::Material>(m); })
        .Doc(description);
}

void Bind(lua::Binder& b) {
    auto c = b.Class<RubPokerUtility>("RubPokerUtility");
    c.Base<engine::Behaviour>()
        .Method("ReadyToRub",
                [](RubPokerUtility& r, engine::Sprite* sprite, lua::Function callback) {
                    r.ReadyToRub(sprite, ScriptCallback(std::move(callback)));
                },
                {"sprite", "callback"})
        .Doc("Shows a new reveal of the card face; callback (no arguments) runs once when the reveal ends.",
             {{"sprite", "the card's face, or nil to keep the current one"}})
        .Method("OnQuickQuit", &RubPokerUtility::OnQuickQuit)
        .Doc("Ends the reveal at once: the card turns over and the callback runs.")
        .Method("Hide", &RubPokerUtility::Hide)
        .Doc("Deactivates the squeeze's own object.")
        .Method("SetPokerBack", &RubPokerUtility::SetPokerBack, {"tex"})
        .Doc("Sets the card back's picture (matBack's main texture).")
        .Property("ConfirmShangXia", &RubPokerUtility::ConfirmShangXia, &RubPokerUtility::SetConfirmShangXia)
        .Doc("Whether the up-down peel is the chosen direction; setting it shows or hides that view.")
        .Property("ConfirmZuoYou", &RubPokerUtility::ConfirmZuoYou, &RubPokerUtility::SetConfirmZuoYou)
        .Doc("Whether the left-right peel is the chosen direction; setting it shows or hides that view.")
        .Property("isTurned", [](const RubPokerUtility& r) { return r.isTurned; })
        .Doc("True once the reveal is over or finishing by itself; input is then ignored.")
        .Property("beginSlider", [](const RubPokerUtility& r) { return r.beginSlider; })
        .Doc("True while a peel drag is in progress.")
        .Property("animatorShangXia", [](const RubPokerUtility& r) { return r.animatorShangXia.TryGet(); })
        .Doc("The animator of the up-down view (states Idle, Rub and Turn).")
        .Property("animatorZuoYou", [](const RubPokerUtility& r) { return r.animatorZuoYou.TryGet(); })
        .Doc("The animator of the left-right view (states Idle, Rub and Turn).");
    BindMaterial<&RubPokerUtility::matFore>(c, "matFore", "The card face's material; ReadyToRub gives it a copy of the face picture.");
    BindMaterial<&RubPokerUtility::matBack>(c, "matBack", "The card back's material.");
    BindMaterial<&RubPokerUtility::matBaiBan>(c, "matBaiBan", "The white overlay's material; its \"_Color\" fades out after the turn.");
}

const lua::BindingRegistrar registrar{"RubPokerUtility", Bind};

}  // namespace
