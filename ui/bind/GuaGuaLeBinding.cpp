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
    b.ValueType<GGBitMap>("GGBitMap").Constructor<>()
        .Doc("A cell that is not clear, erased by no segment yet.").Field("clear", &GGBitMap::clear)
        .Doc("Whether the cell counts as scratched away; it stays so until the card is reset.").Field("step", &GGBitMap::step)
        .Doc("The number of the last stroke segment that weakened the cell.");
    b.Class<GuaGuaLe>("GuaGuaLe")
        .Base<engine::Behaviour>()
        .Field("brushScale", &GuaGuaLe::brushScale)
        .Doc("The brush's diameter in mask pixels.")
        .Property(
            "OnOpened", [](const GuaGuaLe& g) { return ScriptOf(g.OnOpened()); },
            [](GuaGuaLe& g, std::optional<lua::Function> fn) { g.SetOnOpened(Listener(fn)); })
        .Doc("function(opened) called when the cover comes off (true) or on a double tap (false), or nil; setting "
             "replaces the listeners.")
        .Property("isOpened", &GuaGuaLe::isOpened)
        .Doc("Whether the whole cover has come off.")
        .Property("texRenderWidth", &GuaGuaLe::texRenderWidth)
        .Doc("The mask's width in pixels.")
        .Property("texRenderHeight", &GuaGuaLe::texRenderHeight)
        .Doc("The mask's height in pixels.")
        .Property("mask", &GuaGuaLe::mask)
        .Doc("The mask texture whose alpha is the cover's opacity, or nil when the card is inert.")
        .Method("SetTexture", &GuaGuaLe::SetTexture, {"tex"})
        .Doc("Sets the cover image's texture; the mask keeps its size.")
        .Method("OnPointerDown", &GuaGuaLe::OnPointerDown, {"data"})
        .Doc("Begins a stroke at the pointer's position.", {{"data", "the pointer event"}})
        .Method("OnPointerUp", &GuaGuaLe::OnPointerUp, {"data"})
        .Doc("Ends the stroke at the pointer's position.", {{"data", "the pointer event"}})
        .Method("OnClick", &GuaGuaLe::OnClick)
        .Doc("Puts the whole cover back: a new card.")
        .Method("Reset", &GuaGuaLe::Reset, {"clear"})
        .Doc("Puts the whole cover back (false) or takes it all off (true).",
             {{"clear", "true removes the cover, false restores it"}})
        .Method("GetCell", [](const GuaGuaLe& g, int x, int y) {
            if (!g.isReady() || x < 0 || y < 0 || x > g.texRenderWidth() || y > g.texRenderHeight())
                throw std::out_of_range("GetCell: no cell at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
            return g.Cell(x, y);
        }, {"x", "y"})
        .Doc("The cell of a mask column and row; raises an error outside the mask or on an inert card.",
             {{"x", "column, 0 to texRenderWidth"}, {"y", "row from the bottom, 0 to texRenderHeight"}});
    b.Class<GuaGuaLeUI>("GuaGuaLeUI")
        .Base<engine::Behaviour>()
        .Method("SetGglCallback", [](GuaGuaLeUI& ui, std::optional<lua::Function> fn) { ui.SetGglCallback(Listener(fn)); },
                {"ac"})
        .Doc("Adds a listener to the cover's opened listeners; earlier ones stay.",
             {{"ac", "function(opened), or nil"}})
        .Method("ResetAndOpen", &GuaGuaLeUI::ResetAndOpen)
        .Doc("Puts a new card in place, then shows the panel.")
        .Method("UpdateData", &GuaGuaLeUI::UpdateData, {"spr"})
        .Doc("Shows a sprite under the cover.", {{"spr", "the picture under the cover"}})
        .Method("SetPokerBack", &GuaGuaLeUI::SetPokerBack, {"tt"})
        .Doc("Sets the cover's texture.", {{"tt", "the cover texture"}});
}

const lua::BindingRegistrar registrar{"GuaGuaLe", Bind};

}  // namespace
