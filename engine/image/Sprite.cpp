#include "engine/image/Sprite.h"

#include <cmath>
#include <stdexcept>

namespace engine {

Sprite::Sprite(Texture2D& texture, Rect rect, Vector2 pivot, std::string name, Vector4 border)
    : Object(std::move(name)), _texture(texture), _rect(rect), _pivot(pivot), _border(border) {
    const bool finite = std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
                        std::isfinite(rect.height);
    if (!finite || rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.x + rect.width > static_cast<float>(texture.width()) ||
        rect.y + rect.height > static_cast<float>(texture.height()))
        throw std::invalid_argument("sprite rectangle (" + std::to_string(rect.x) + ", " + std::to_string(rect.y) +
                                    ", " + std::to_string(rect.width) + ", " + std::to_string(rect.height) +
                                    ") is empty or leaves the " + std::to_string(texture.width()) + "x" +
                                    std::to_string(texture.height()) + " texture");
    if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y)) throw std::invalid_argument("sprite pivot is not finite");
    const bool bordersOk = border.x >= 0 && border.y >= 0 && border.z >= 0 && border.w >= 0 &&
                           border.x + border.z <= rect.width && border.y + border.w <= rect.height;  // NaN fails
    if (!bordersOk)
        throw std::invalid_argument("sprite border (" + std::to_string(border.x) + ", " + std::to_string(border.y) +
                                    ", " + std::to_string(border.z) + ", " + std::to_string(border.w) +
                                    ") is negative, not finite or does not fit the " + std::to_string(rect.width) +
                                    "x" + std::to_string(rect.height) + " rectangle");
}

Sprite::Sprite(Texture2D& texture, std::string name)
    : Sprite(texture, Rect{0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())},
             Vector2{0.5f, 0.5f}, std::move(name)) {}

}  // namespace engine
