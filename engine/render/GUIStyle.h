#pragma once
// How GUI::Label draws its text: the font size in pixels and the text colour.

#include "engine/core/Color.h"

namespace engine {

struct GUIStyle {
    int fontSize = 14;
    Color textColor = Color::white();
};

}  // namespace engine
