#pragma once
// Makes a scroll view exactly as tall as its content, once at start: the view's size delta becomes
// (its own size delta x, the content's size delta y). The object carries the scroll view; without
// one, or without a content, nothing changes.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeName.h"

class ScrollRectSizeFitter : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("ScrollRectSizeFitter")

protected:
    void Start() override;
};
