#pragma once
// A pop-in for dialogs: the object shrinks to nothing when the component starts and whenever it is
// disabled, and grows to full size over `duration` seconds with `ease` whenever it is enabled, so a
// dialog grows from nothing every time it is shown.
//
// Scene fields: "duration" (seconds, 0.25 unless set), "ease" (a curve name, "Linear" unless set).

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/tween/Ease.h"
#include "engine/core/TypeName.h"

namespace engine {
class FieldReader;
class Tween;
}  // namespace engine

class DialogEffect : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("DialogEffect")

    float duration = 0.25f;
    engine::Ease ease = engine::Ease::Linear;

    static void ReadFields(DialogEffect& effect, engine::FieldReader& fields);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StopGrowing();

    std::shared_ptr<engine::Tween> _grow;
};
