#include "engine/Canvas.h"

#include "engine/FieldReader.h"

namespace engine {

void Canvas::ReadFields(Canvas& canvas, FieldReader& fields) {
    fields.ReadEnum("renderMode", canvas.renderMode,
                    {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                     {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                     {"WorldSpace", RenderMode::WorldSpace}});
    fields.Read("sortingOrder", canvas.sortingOrder);
}

}  // namespace engine
