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
void BindMaterial(lua::ClassBuilder<RubPokerUtility>& c, const char* name) {
    c.Property(name, [](const RubPokerUtility& r) { return (r.*Field).TryGet(); },
               [](RubPokerUtility& r, engine::Material* m) { r.*Field = engine::Handle<engine::Material>(m); });
}

void Bind(lua::Binder& b) {
    auto c = b.Class<RubPokerUtility>("RubPokerUtility");
    c.Base<engine::Behaviour>()
        .Method("ReadyToRub",
                [](RubPokerUtility& r, engine::Sprite* sprite, lua::Function callback) {
                    r.ReadyToRub(sprite, ScriptCallback(std::move(callback)));
                },
                {"sprite", "callback"})
        .Method("OnQuickQuit", &RubPokerUtility::OnQuickQuit)
        .Method("Hide", &RubPokerUtility::Hide)
        .Method("SetPokerBack", &RubPokerUtility::SetPokerBack, {"tex"})
        .Property("ConfirmShangXia", &RubPokerUtility::ConfirmShangXia, &RubPokerUtility::SetConfirmShangXia)
        .Property("ConfirmZuoYou", &RubPokerUtility::ConfirmZuoYou, &RubPokerUtility::SetConfirmZuoYou)
        .Property("isTurned", [](const RubPokerUtility& r) { return r.isTurned; })
        .Property("beginSlider", [](const RubPokerUtility& r) { return r.beginSlider; })
        .Property("animatorShangXia", [](const RubPokerUtility& r) { return r.animatorShangXia.TryGet(); })
        .Property("animatorZuoYou", [](const RubPokerUtility& r) { return r.animatorZuoYou.TryGet(); });
    BindMaterial<&RubPokerUtility::matFore>(c, "matFore");
    BindMaterial<&RubPokerUtility::matBack>(c, "matBack");
    BindMaterial<&RubPokerUtility::matBaiBan>(c, "matBaiBan");
}

const lua::BindingRegistrar registrar{"RubPokerUtility", Bind};

}  // namespace
