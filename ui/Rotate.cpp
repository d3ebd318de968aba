#include "ui/Rotate.h"

#include "engine/Time.h"
#include "engine/Transform.h"

void Rotate::Start() { angle = transform().localEulerAngles; }

void Rotate::Update() {
    angle.y += static_cast<float>(engine::Time::deltaTime() * 100.0);
    transform().localEulerAngles = angle;
}
