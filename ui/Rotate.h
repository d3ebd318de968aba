#pragma once
// A spinner: turns its object about the vertical axis at 100 degrees a second of game time, from the
// rotation it had at start.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "engine/core/TypeName.h"

class Rotate : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("Rotate")

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vector3 angle;
};
