#pragma once
// A spinner: turns its object about the vertical axis at 100 degrees a second of game time, from the
// rotation it had at start.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

class Rotate : public engine::Behaviour {
public:
    std::string TypeName() const override { return "Rotate"; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vector3 angle;
};
