// engine.Text: a UI label, colour markup kept in its text; engine.HorizontalWrapMode and
// engine.VerticalWrapMode: how it places its lines (engine.TextAnchor is bound on its own).

#include "engine/ui/Text.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Enum<HorizontalWrapMode>("engine.HorizontalWrapMode");
    b.Enum<VerticalWrapMode>("engine.VerticalWrapMode");
    b.Class<Text>("engine.Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
        .Field("supportRichText", &Text::supportRichText)
        .Property("font", &Text::font, &Text::SetFont)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Property("resizeTextMinSize", &Text::resizeTextMinSize, &Text::SetResizeTextMinSize)
        .Property("resizeTextMaxSize", &Text::resizeTextMaxSize, &Text::SetResizeTextMaxSize)
        .Property("preferredWidth", [](const Text& t) { return t.preferredWidth(); })
        .Property("preferredHeight", [](const Text& t) { return t.preferredHeight(); });
}

const lua::BindingRegistrar registrar{"engine.Text", Bind};

}  // namespace
