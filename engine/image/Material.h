#pragma once
// How a graphic is drawn beyond its mesh: a name, a render queue (graphics of a canvas are drawn in
// hierarchy order, then by queue, lower first), a main texture, a colour that multiplies the vertex
// colours, and named float, colour and texture properties. "_MainTex" and "_Color" are the main texture
// and the colour. An engine asset (Engine::AddAsset), held by graphics by handle. Main thread only.

#include <map>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/image/Texture2D.h"
#include "engine/core/TypeName.h"

namespace engine {

class Material : public Object {
public:
    static constexpr int kDefaultRenderQueue = 3000;

    explicit Material(std::string name = {}) : Object(std::move(name)) {}
    ENGINE_TYPE_NAME("Material")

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
    int _renderQueue = kDefaultRenderQueue;
    Handle<Texture2D> _mainTexture;
    Color _color = Color::white();
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, Handle<Texture2D>, std::less<>> _textures;
};

}  // namespace engine
