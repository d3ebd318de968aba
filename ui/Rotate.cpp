#include "ui/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Rotate::Start() { angle = transform().localEulerAngles; }

void Rotate::Update() {
    angle.y += static_cast<float>(engine::Time::deltaTime() * 100.0);
    transform().localEulerAngles = angle;
}
