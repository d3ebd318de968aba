#pragma once
// Fits an image's rectangle to its sprite's aspect ratio: on its first frame (and whenever Apply is
// called) the rectangle keeps its height and centre and takes the width the sprite's proportions give.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeName.h"

class AdaptionUtility : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("AdaptionUtility")

    // Does nothing without a UI image with a sprite and a UI rectangle on the object, or for a sprite
    // of no height.
    void Apply();

protected:
    void Update() override;

private:
    bool _isApply = false;
};
