#pragma once
// Colours a toggle's label by its state: at start it finds the first text on its object or below it
// and, when there is one, follows the toggle's value: `_colorHighlight` while on, `_colorNormal`
// while off (the current state is applied at once). A toggle without a text is left alone. The
// object carries the toggle.
//
// Scene fields: "_colorHighlight", "_colorNormal" (colours, [r, g, b] or [r, g, b, a]).

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeName.h"

namespace engine {
class FieldReader;
class Text;
class Toggle;
}  // namespace engine

class ToggleLabelEffect : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("ToggleLabelEffect")
    ~ToggleLabelEffect() override;

    engine::Color _colorHighlight = engine::Color::white();
    engine::Color _colorNormal = engine::Color::white();
    // Found at start; none when the toggle has no text.
    engine::Handle<engine::Text> _label;

    static void ReadFields(ToggleLabelEffect& effect, engine::FieldReader& fields);

protected:
    void Start() override;

private:
    void Apply(bool isOn);
    engine::Handle<engine::Toggle> _toggle;
    std::uint64_t _listener = 0;
};
