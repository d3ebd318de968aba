#pragma once
// The base of UI components that draw something (Text, Image, RawImage): a tint colour, a material, and
// a mesh made in OnPopulateMesh and passed through the object's mesh modifiers (IMeshModifier.h).
//
// The mesh is kept between frames and rebuilt only when something changed: SetVerticesDirty (which the
// setters of the graphic types call), a change of the graphic's rectangle or colour, of what it shows
// (its sprite or texture, or that one being destroyed), or of which mesh modifiers are enabled. The mesh
// is in the graphic's own space: the pivot at the origin, y up, one unit a canvas pixel.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/Handle.h"
#include "engine/image/Material.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/VertexHelper.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;
class FieldReader;
class IMeshModifier;
class RenderTexture;
class Texture2D;

class Graphic : public Behaviour {
public:
    ENGINE_TYPE_NAME("Graphic")

    Color color = Color::white();
    // Whether pointer events may hit it.
    bool raycastTarget = true;

    // The material set on the graphic, or nullptr for the default one (queue 3000, white, no texture).
    Material* material() const { return _material.TryGet(); }
    void SetMaterial(Material* material);
    // The texture drawn with the mesh's uv0: what the graphic shows, else the material's main texture;
    // nullptr draws the vertex colours alone.
    virtual Texture2D* mainTexture() const;
    // A picture drawn in place of mainTexture() (a camera's render texture), or nullptr.
    virtual const RenderTexture* mainRenderTexture() const { return nullptr; }

    // A multiplier on the colour that the state transition of a control sets (Selectable): white
    // unless one changes it. It is applied where the graphic is drawn and does not rebuild the mesh.
    Color stateTint() const { return _stateTint; }
    void SetStateTint(Color tint) { _stateTint = tint; }

    void SetVerticesDirty() { _verticesDirty = true; }
    // The material is read afresh at every draw; this only records that it changed.
    void SetMaterialDirty() { _materialDirty = true; }

    // The mesh for the graphic's rectangle `rect` (in its own space), rebuilt first when needed (see
    // above). `pixelScale` is how many pixels of the picture one unit of the graphic's space covers
    // where it is drawn (the canvas's scale and the object's own, for example): a label renders its
    // glyphs at that size, and a new scale rebuilds the mesh. An exception from OnPopulateMesh or a
    // modifier leaves an empty mesh, to be tried again at the next change, and goes on to the caller.
    const VertexHelper& Mesh(const Rect& rect, float pixelScale = 1);

protected:
    Graphic() = default;
    // Fills `vh` (cleared before) for meshRect(). The base draws nothing.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // Whether the mesh depends on meshPixelScale() (a label's does); the others keep one mesh at any scale.
    virtual bool UsesPixelScale() const { return false; }
    // What the mesh is made from (a sprite, a texture): a different one rebuilds the mesh.
    virtual const void* MeshSource() const { return nullptr; }
    // A digest of the graphic's own settings that shape its mesh (a label's text, size, alignment):
    // a different one rebuilds the mesh.
    virtual std::uint64_t MeshKey() const { return 0; }
    // The rectangle the mesh is being built for, and the pixels of the picture a unit covers there.
    const Rect& meshRect() const { return _builtRect; }
    float meshPixelScale() const { return _builtScale; }
    // A quad over `position` with uv0 over `uv`, corners in the order bottom left, top left, top right,
    // bottom right; nothing when `position` is empty.
    static void AddQuad(VertexHelper& vh, const Rect& position, const Rect& uv, Color32 color);
    // Reads "color", "raycastTarget" and "material" (a definition, Material.h) for the field readers of
    // the graphic types.
    static void ReadGraphicFields(Graphic& graphic, FieldReader& fields);
    static void CopyGraphicFields(const Graphic& from, Graphic& to);

private:
    std::vector<std::pair<IMeshModifier*, bool>> Modifiers() const;

    Handle<Material> _material;
    // The material its scene or prefab file defined; it lives as long as the graphic.
    std::unique_ptr<Material> _definedMaterial;
    Color _stateTint = Color::white();
    VertexHelper _mesh;
    bool _verticesDirty = true;
    bool _materialDirty = true;
    Rect _builtRect;
    float _builtScale = 1;
    Color _builtColor;
    const void* _builtSource = nullptr;
    std::uint64_t _builtKey = 0;
    std::vector<std::pair<IMeshModifier*, bool>> _builtModifiers;
};

}  // namespace engine
