// engine.ContentSizeFitter and its fit modes.

#include "engine/ui/ContentSizeFitter.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;
using Fitter = ContentSizeFitter;

void Bind(lua::Binder& b) {
    b.Class<Fitter>("engine.ContentSizeFitter")
        .Base<Behaviour>()
        .Property("horizontalFit", &Fitter::horizontalFit, &Fitter::SetHorizontalFit)
        .Doc("How the width follows the content: Unconstrained, MinSize or PreferredSize "
             "(engine.ContentSizeFitter.FitMode).")
        .Property("verticalFit", &Fitter::verticalFit, &Fitter::SetVerticalFit)
        .Doc("How the height follows the content: Unconstrained, MinSize or PreferredSize "
             "(engine.ContentSizeFitter.FitMode).");
    b.Enum<Fitter::FitMode>("engine.ContentSizeFitter.FitMode");
}

const lua::BindingRegistrar registrar{"engine.ContentSizeFitter", Bind};

}  // namespace
