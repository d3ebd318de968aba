#pragma once
// How a graphic is drawn beyond its mesh: a name, a shader, a render queue (graphics of a canvas are
// drawn in hierarchy order, then by queue, lower first), a main texture, a colour that multiplies the
// vertex colours, and named float, colour and texture properties. "_MainTex" and "_Color" are the main
// texture and the colour. An engine asset (Engine::AddAsset), held by graphics by handle, or owned by
// the graphic whose scene or prefab file defined it. Main thread only.
//
// The shader says what the renderer does with the properties:
//   "UI/Default"        the main texture times the vertex colour and the material's colour;
//   "UI/AlphaMask"      the same, its opacity multiplied by the alpha of the texture bound as
//                       "_RendTex", sampled at the same texture coordinates (a scratch card's cover:
//                       where the mask's alpha is 0 the cover is gone). Without a "_RendTex" it draws
//                       as "UI/Default".
//
// In scene and prefab files a graphic's "material" field defines one:
//   "material": {"name": "CardCover", "shader": "UI/AlphaMask", "renderQueue": 3000,
//                "color": [1, 1, 1, 1], "floats": {"_Speed": 1}, "colors": {"_Tint": [1, 0, 0, 1]}}
// Every key but "name" is optional; textures are bound at run time (SetTexture).

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/image/Texture2D.h"
#include "engine/core/TypeName.h"

namespace engine {

class FieldReader;

class Material : public Object {
public:
    static constexpr int kDefaultRenderQueue = 3000;
    static constexpr const char* kDefaultShader = "UI/Default";
    static constexpr const char* kAlphaMaskShader = "UI/AlphaMask";
    // The texture property whose alpha the "UI/AlphaMask" shader multiplies the opacity with.
    static constexpr const char* kAlphaMaskProperty = "_RendTex";

    explicit Material(std::string name = {}) : Object(std::move(name)) {}
    ENGINE_TYPE_NAME("Material")

    // A material from its definition in a scene or prefab file (see above). Throws FieldError naming
    // the bad field.
    static std::unique_ptr<Material> FromFields(FieldReader& fields);
    // A new material of the same name, shader, queue and properties.
    std::unique_ptr<Material> Copy() const;

    const std::string& shader() const { return _shader; }
    // Throws std::invalid_argument, changing nothing, for a shader this renderer does not have.
    void SetShader(const std::string& shader);
    // The texture whose alpha multiplies the opacity of what is drawn with this material, or nullptr.
    Texture2D* opacityMask() const;

    int renderQueue() const { return _renderQueue; }
    // Throws std::invalid_argument outside 0 to 5000.
    void SetRenderQueue(int queue);
    Texture2D* mainTexture() const { return _mainTexture.TryGet(); }
    void SetMainTexture(Texture2D* texture) { _mainTexture = Handle<Texture2D>(texture); }
    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }

    // A property of any kind by that name.
    bool HasProperty(const std::string& name) const;
    // Absent properties read as 0, white and none.
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    Color GetColor(const std::string& name) const;
    void SetColor(const std::string& name, Color value);
    Texture2D* GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, Texture2D* texture);

private:
    std::string _shader = kDefaultShader;
    int _renderQueue = kDefaultRenderQueue;
    Handle<Texture2D> _mainTexture;
    Color _color = Color::white();
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, Handle<Texture2D>, std::less<>> _textures;
};

}  // namespace engine
