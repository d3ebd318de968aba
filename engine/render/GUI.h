#pragma once
// The immediate-mode GUI: drawing calls made from OnGUI (IOnGUIHandler.h), drawn over the screen frame
// after the canvases. Rectangles are screen pixels from the top-left corner, y down. Labels are laid
// out like a UI label (TextGenerator: upper-left alignment, wrapped at the rectangle's width, cut at
// its height, colour markup) in the default font. Main thread only.

#include <string>
#include <vector>

#include "engine/render/GUIStyle.h"
#include "engine/core/Rect.h"

namespace engine {

class Engine;
class RenderTexture;

class GUI {
public:
    struct Label {
        Rect position;
        std::string text;
        GUIStyle style;
    };

    // Draws `text` in `position`. Throws std::logic_error outside OnGUI.
    static void DrawLabel(const Rect& position, const std::string& text, const GUIStyle& style);

    // The GUI pass of a screen frame (the renderer's): runs OnGUI of every enabled behaviour on an
    // active object that implements IOnGUIHandler, in creation order, then draws what they asked for
    // over `target`. An exception from one OnGUI goes to the engine log; the others still draw.
    // Returns whether anything was drawn.
    static bool Draw(Engine& engine, RenderTexture& target);
    // Runs the OnGUI calls of `engine` and returns what they drew, without drawing it.
    static std::vector<Label> Collect(Engine& engine);
};

}  // namespace engine
