// GuaGuaLe, GuaGuaLeUI and GGBitMap: the scratch card for its script-side owner. OnOpened reads back
// the script function set last (nil when the listeners are not one script function).

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEventData.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/Function.h"
#include "ui/GGBitMap.h"
#include "ui/GuaGuaLe.h"
#include "ui/GuaGuaLeUI.h"

namespace {

// A script listener, kept so that the property can give the function back.
struct ScriptListener {
    lua::Function fn;
    void operator()(bool opened) const {
        if (fn.IsAlive()) fn.Call(opened);
    }
};

GuaGuaLe::OpenedCallback Listener(const std::optional<lua::Function>& fn) {
    if (!fn) return {};
    return ScriptListener{*fn};
}

std::optional<lua::Function> ScriptOf(const GuaGuaLe::OpenedCallback& callback) {
    if (const auto* listener = callback.target<ScriptListener>()) return listener->fn;
    return std::nullopt;
}

void Bind(lua::Binder& b) {
    b.ValueType<GGBitMap>("GGBitMap").Constructor<>().Field("clear", &GGBitMap::clear).Field("step", &GGBitMap::step);
    b.Class<GuaGuaLe>("GuaGuaLe")
        .Base<engine::Behaviour>()
        .Field("brushScale", &GuaGuaLe::brushScale)
        .Property(
            "OnOpened", [](const GuaGuaLe& g) { return ScriptOf(g.OnOpened()); },
            [](GuaGuaLe& g, std::optional<lua::Function> fn) { g.SetOnOpened(Listener(fn)); })
        .Property("isOpened", &GuaGuaLe::isOpened)
        .Property("texRenderWidth", &GuaGuaLe::texRenderWidth)
        .Property("texRenderHeight", &GuaGuaLe::texRenderHeight)
        .Property("mask", &GuaGuaLe::mask)
        .Method("SetTexture", &GuaGuaLe::SetTexture, {"tex"})
        .Method("OnPointerDown", &GuaGuaLe::OnPointerDown, {"data"})
        .Method("OnPointerUp", &GuaGuaLe::OnPointerUp, {"data"})
        .Method("OnClick", &GuaGuaLe::OnClick)
        .Method("Reset", &GuaGuaLe::Reset, {"clear"})
        .Method("GetCell", [](const GuaGuaLe& g, int x, int y) {
            if (!g.isReady() || x < 0 || y < 0 || x > g.texRenderWidth() || y > g.texRenderHeight())
                throw std::out_of_range("GetCell: no cell at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
            return g.Cell(x, y);
        }, {"x", "y"});
    b.Class<GuaGuaLeUI>("GuaGuaLeUI")
        .Base<engine::Behaviour>()
        .Method("SetGglCallback", [](GuaGuaLeUI& ui, std::optional<lua::Function> fn) { ui.SetGglCallback(Listener(fn)); },
                {"ac"})
        .Method("ResetAndOpen", &GuaGuaLeUI::ResetAndOpen)
        .Method("UpdateData", &GuaGuaLeUI::UpdateData, {"spr"})
        .Method("SetPokerBack", &GuaGuaLeUI::SetPokerBack, {"tt"});
}

const lua::BindingRegistrar registrar{"GuaGuaLe", Bind};

}  // namespace
