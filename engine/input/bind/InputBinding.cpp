// engine.Input and engine.KeyCode: keys and the pointer in this frame.

#include "engine/input/Input.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Enum<KeyCode>("engine.KeyCode",
                    {{"None", KeyCode::None},     {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},
                     {"Return", KeyCode::Return}, {"Escape", KeyCode::Escape},       {"Space", KeyCode::Space},
                     {"UpArrow", KeyCode::UpArrow}, {"DownArrow", KeyCode::DownArrow},
                     {"RightArrow", KeyCode::RightArrow}, {"LeftArrow", KeyCode::LeftArrow},
                     {"A", KeyCode::A}, {"B", KeyCode::B}, {"C", KeyCode::C}, {"D", KeyCode::D}, {"E", KeyCode::E},
                     {"F", KeyCode::F}, {"G", KeyCode::G}, {"H", KeyCode::H}, {"I", KeyCode::I}, {"J", KeyCode::J},
                     {"K", KeyCode::K}, {"L", KeyCode::L}, {"M", KeyCode::M}, {"N", KeyCode::N}, {"O", KeyCode::O},
                     {"P", KeyCode::P}, {"Q", KeyCode::Q}, {"R", KeyCode::R}, {"S", KeyCode::S}, {"T", KeyCode::T},
                     {"U", KeyCode::U}, {"V", KeyCode::V}, {"W", KeyCode::W}, {"X", KeyCode::X}, {"Y", KeyCode::Y},
                     {"Z", KeyCode::Z}, {"Mouse0", KeyCode::Mouse0}, {"Mouse1", KeyCode::Mouse1},
                     {"Mouse2", KeyCode::Mouse2}, {"Delete", KeyCode::Delete}, {"Home", KeyCode::Home},
                     {"End", KeyCode::End}, {"LeftShift", KeyCode::LeftShift}, {"RightShift", KeyCode::RightShift},
                     {"LeftControl", KeyCode::LeftControl}, {"RightControl", KeyCode::RightControl}});
    b.Enum<TouchPhase>("engine.TouchPhase", {{"Began", TouchPhase::Began},
                                             {"Moved", TouchPhase::Moved},
                                             {"Stationary", TouchPhase::Stationary},
                                             {"Ended", TouchPhase::Ended}});
    b.ValueType<Touch>("engine.Touch")
        .Field("fingerId", &Touch::fingerId)
        .Doc("The finger's id, the same for as long as it touches.")
        .Field("position", &Touch::position)
        .Doc("Where the finger is, in screen pixels from the bottom-left corner.")
        .Field("deltaPosition", &Touch::deltaPosition)
        .Doc("How far the finger moved since the last frame, in pixels.")
        .Field("phase", &Touch::phase)
        .Doc("Began, Moved, Stationary or Ended (engine.TouchPhase).");
    b.Class<Input>("engine.Input")
        .StaticMethod("GetKey", &Input::GetKey, {"key"})
        .Doc("Whether the key is held down this frame.", {{"key", "engine.KeyCode"}})
        .StaticMethod("GetKeyDown", &Input::GetKeyDown, {"key"})
        .Doc("Whether the key went down this frame.", {{"key", "engine.KeyCode"}})
        .StaticMethod("GetKeyUp", &Input::GetKeyUp, {"key"})
        .Doc("Whether the key went up this frame.", {{"key", "engine.KeyCode"}})
        .StaticProperty("mousePosition", &Input::mousePosition)
        .Doc("The pointer's position in screen pixels from the bottom-left corner.")
        .StaticMethod("GetMouseButton", &Input::GetMouseButton, {"button"})
        .Doc("Whether the mouse button is held down this frame.", {{"button", "0 left, 1 right, 2 middle"}})
        .StaticMethod("GetMouseButtonDown", &Input::GetMouseButtonDown, {"button"})
        .Doc("Whether the mouse button went down this frame.", {{"button", "0 left, 1 right, 2 middle"}})
        .StaticMethod("GetMouseButtonUp", &Input::GetMouseButtonUp, {"button"})
        .Doc("Whether the mouse button went up this frame.", {{"button", "0 left, 1 right, 2 middle"}})
        .StaticProperty("touchCount", &Input::touchCount)
        .Doc("How many fingers touch the screen this frame (one lifted this frame included).")
        .StaticMethod("GetTouch", &Input::GetTouch, {"index"})
        .Doc("A finger of this frame, in the order they went down; raises an error outside 0 to touchCount - 1.",
             {{"index", "0 for the first"}});
}

const lua::BindingRegistrar registrar{"engine.Input", Bind};

}  // namespace
