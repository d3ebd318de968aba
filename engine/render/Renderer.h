#pragma once
// What makes an object visible outside the UI (a mesh, a particle system, a sprite): the sorting layer
// by name and the order within it, and the material it shares with others. Cameras draw the enabled
// renderers of active objects on layers they see (SpriteRenderer, MeshRenderer; the base type and
// SkinnedMeshRenderer draw nothing) together with their canvases, ordered by sorting layer (the place
// of its name in SortingLayers(); a name not there sorts with "Default"), then sortingOrder, then the
// render queue of the shared material (3000 without one); canvases sort as the "Default" layer with
// their own sortingOrder, after renderers of the same keys. So the components that sort renderers or
// force render queues change what is drawn over what.
//
// A renderer draws in world units through its object's transform and those above it (each one's local
// position, rotation and scale), seen by the camera along z (Camera).
//
// Scene fields: "sortingLayerName" (text, "Default" unless set), "sortingOrder" (integer).

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/image/Material.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;
class FieldReader;
class Texture2D;

class Renderer : public Behaviour {
public:
    ENGINE_TYPE_NAME("Renderer")

    // Triangles in the object's own space (world units), with colours and texture coordinates.
    struct Mesh {
        std::vector<Vector3> positions;
        std::vector<Color> colors;   // one a position
        std::vector<Vector2> uvs;    // one a position
        std::vector<int> triangles;  // three indices a triangle
    };

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // The material shared with every renderer that holds it (an asset), or nullptr.
    Material* sharedMaterial() const { return _sharedMaterial.TryGet(); }
    void SetSharedMaterial(Material* material) { _sharedMaterial = Handle<Material>(material); }

    // What a camera draws: the mesh and the texture its uvs refer to (nullptr: the colours alone).
    virtual void PopulateMesh(Mesh& mesh) const { (void)mesh; }
    virtual Texture2D* mainTexture() const;
    // The sorting keys of the renderer (see above).
    int sortingLayerIndex() const;
    int renderQueue() const;

    // The project's sorting layers, lowest first; "Default" unless set. Main thread.
    static const std::vector<std::string>& SortingLayers();
    // Throws std::invalid_argument unless `layers` names "Default" once and no name twice.
    static void SetSortingLayers(std::vector<std::string> layers);
    // The place of `name` among the sorting layers; a name that is not one sorts as "Default".
    static int SortingLayerIndex(const std::string& name);

    static void ReadFields(Renderer& renderer, FieldReader& fields);
    static void CopyFields(const Renderer& from, Renderer& to, const CloneMap& map);

private:
    Handle<Material> _sharedMaterial;
};

}  // namespace engine
