// engine.Text: a UI label, colour markup kept in its text.

#include "engine/Text.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<Text>("engine.Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("supportRichText", &Text::supportRichText);
}

const lua::BindingRegistrar registrar{"engine.Text", Bind};

}  // namespace
