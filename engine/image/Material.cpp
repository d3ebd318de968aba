#include "engine/image/Material.h"

#include <stdexcept>

namespace engine {

namespace {
constexpr const char* kMainTex = "_MainTex";
constexpr const char* kColor = "_Color";
}  // namespace

void Material::SetRenderQueue(int queue) {
    if (queue < 0 || queue > 5000)
        throw std::invalid_argument("render queue " + std::to_string(queue) + " (0 to 5000)");
    _renderQueue = queue;
}

bool Material::HasProperty(const std::string& name) const {
    return name == kMainTex || name == kColor || _floats.count(name) || _colors.count(name) || _textures.count(name);
}

float Material::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& name, float value) { _floats[name] = value; }

Color Material::GetColor(const std::string& name) const {
    if (name == kColor) return _color;
    auto it = _colors.find(name);
    return it == _colors.end() ? Color::white() : it->second;
}

void Material::SetColor(const std::string& name, Color value) {
    if (name == kColor) _color = value;
    else _colors[name] = value;
}

Texture2D* Material::GetTexture(const std::string& name) const {
    if (name == kMainTex) return mainTexture();
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second.TryGet();
}

void Material::SetTexture(const std::string& name, Texture2D* texture) {
    if (name == kMainTex) SetMainTexture(texture);
    else _textures[name] = Handle<Texture2D>(texture);
}

}  // namespace engine
