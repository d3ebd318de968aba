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
        .Field("position", &Touch::position)
        .Field("deltaPosition", &Touch::deltaPosition)
        .Field("phase", &Touch::phase);
    b.Class<Input>("engine.Input")
        .StaticMethod("GetKey", &Input::GetKey, {"key"})
        .StaticMethod("GetKeyDown", &Input::GetKeyDown, {"key"})
        .StaticMethod("GetKeyUp", &Input::GetKeyUp, {"key"})
        .StaticProperty("mousePosition", &Input::mousePosition)
        .StaticMethod("GetMouseButton", &Input::GetMouseButton, {"button"})
        .StaticMethod("GetMouseButtonDown", &Input::GetMouseButtonDown, {"button"})
        .StaticMethod("GetMouseButtonUp", &Input::GetMouseButtonUp, {"button"})
        .StaticProperty("touchCount", &Input::touchCount)
        .StaticMethod("GetTouch", &Input::GetTouch, {"index"});
}

const lua::BindingRegistrar registrar{"engine.Input", Bind};

}  // namespace
