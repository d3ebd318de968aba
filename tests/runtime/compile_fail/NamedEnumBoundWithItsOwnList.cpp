// expect: so that scripts and scene files share them
// An enumeration that has its names beside it must not be bound with a second list: the script's names
// could drift from those its scene files use.

#include "engine/text/TextAnchor.h"
#include "runtime/Binder.h"

void BindTextAnchor(lua::Binder& b) {
    b.Enum<engine::TextAnchor>("engine.TextAnchor", {{"UpperLeft", engine::TextAnchor::UpperLeft}});
}
