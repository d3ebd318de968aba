#include "engine/image/Material.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/FieldReader.h"

namespace engine {

namespace {
constexpr const char* kMainTex = "_MainTex";
constexpr const char* kColor = "_Color";
}  // namespace

std::unique_ptr<Material> Material::FromFields(FieldReader& fields) {
    std::string name;
    if (!fields.Read("name", name) || name.empty()) fields.Fail("name", "a material needs a name");
    auto material = std::make_unique<Material>(name);
    fields.Read("shader", *material, &Material::SetShader);
    fields.Read("renderQueue", *material, &Material::SetRenderQueue);
    Color color = material->color();
    if (fields.Read("color", color)) material->SetColor(color);
    // Named properties: an object of names to values, each read as its own field.
    auto properties = [&fields](const char* key, auto read) {
        const nlohmann::json* raw = fields.Raw(key);
        if (!raw) return;
        if (!raw->is_object()) fields.Fail(key, "expected an object of property names and values");
        FieldReader inner(*raw, fields.PointerTo(key), nullptr);
        for (const auto& item : raw->items()) read(inner, item.key());
        inner.CheckAllRead();
    };
    properties("floats", [&](FieldReader& inner, const std::string& key) {
        float value = 0;
        inner.Read(key, value);
        material->SetFloat(key, value);
    });
    properties("colors", [&](FieldReader& inner, const std::string& key) {
        Color value;
        inner.Read(key, value);
        material->SetColor(key, value);
    });
    return material;
}

void Material::SetShader(const std::string& shader) {
    if (shader != kDefaultShader && shader != kAlphaMaskShader)
        throw std::invalid_argument("unknown shader '" + shader + "' (known: " + kDefaultShader + ", " +
                                    kAlphaMaskShader + ")");
    _shader = shader;
}

Texture2D* Material::opacityMask() const {
    return _shader == kAlphaMaskShader ? GetTexture(kAlphaMaskProperty) : nullptr;
}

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

std::unique_ptr<Material> Material::Copy() const {
    auto copy = std::make_unique<Material>(name());
    copy->_shader = _shader;
    copy->_renderQueue = _renderQueue;
    copy->_mainTexture = _mainTexture;
    copy->_color = _color;
    copy->_floats = _floats;
    copy->_colors = _colors;
    copy->_textures = _textures;
    return copy;
}

}  // namespace engine
