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
        .Doc("The text shown; with supportRichText, colour markup is read.")
        .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
        .Doc("The font size in UI units.")
        .Field("supportRichText", &Text::supportRichText)
        .Doc("Whether colour markup in the text is read instead of shown.")
        .Property("font", &Text::font, &Text::SetFont)
        .Doc("The name of the label's font in the font library; a name it does not find raises an error.")
        .Field("alignment", &Text::alignment)
        .Doc("Where the text sits in its rectangle (engine.TextAnchor).")
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Doc("Wrap or Overflow (engine.HorizontalWrapMode): whether long lines wrap.")
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Doc("Truncate or Overflow (engine.VerticalWrapMode): whether lines past the bottom are drawn.")
        .Field("lineSpacing", &Text::lineSpacing)
        .Doc("Line height as a multiple of the font's.")
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Doc("Whether the font size shrinks or grows to fit the rectangle.")
        .Property("resizeTextMinSize", &Text::resizeTextMinSize, &Text::SetResizeTextMinSize)
        .Doc("The smallest size best fit may use.")
        .Property("resizeTextMaxSize", &Text::resizeTextMaxSize, &Text::SetResizeTextMaxSize)
        .Doc("The largest size best fit may use.")
        .Property("preferredWidth", [](const Text& t) { return t.preferredWidth(); })
        .Doc("The width the text needs on one line.")
        .Property("preferredHeight", [](const Text& t) { return t.preferredHeight(); })
        .Doc("The height the text needs at the rectangle's width.");
}

const lua::BindingRegistrar registrar{"engine.Text", Bind};

}  // namespace
