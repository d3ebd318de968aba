#pragma once
// The parsed form of scene and prefab files, shared by SceneLoader and Prefab.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

namespace detail {

struct ComponentNode {
    const ComponentRegistry::Entry* entry = nullptr;
    nlohmann::json fields = nlohmann::json::object();  // moved out of the parsed file, never copied
    nlohmann::json events;                              // null, or the "events" object, moved out too
    std::optional<bool> enabled;
    std::string pointer;  // of the component in its file
};

struct RectValues {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
};

struct ObjectNode {
    std::string name;
    bool active = true;
    int layer = 0;
    std::optional<RectValues> rect;
    Vector3 position;
    Vector3 rotation;
    Vector3 scale = Vector3::one();
    std::vector<ComponentNode> components;
    std::vector<ObjectNode> children;
    std::string pointer;
};

// A file whose structure and component types have been checked. Field values and references are
// checked by building: Check() builds the tree in a scratch engine and throws it away.
class SceneDocument {
public:
    enum class Kind { Scene, Prefab };
    // Larger scene and prefab files are refused rather than read into memory.
    static constexpr std::size_t kMaxFileSize = std::size_t{64} << 20;

    // Throws SceneError.
    static SceneDocument Parse(std::string_view text, std::string file, Kind kind);
    // The whole file; a directory, a device or a file over kMaxFileSize is a SceneError.
    static std::string ReadFile(const std::string& path);

    // Builds the tree in `engine` under `parent` inside Engine::BeginBuild/EndBuild. With `commit` the
    // objects join the scene (lifecycle calls run) and the roots are returned; without, they are thrown
    // away again. On a SceneError nothing built stays.
    std::vector<GameObject*> Build(Engine& engine, Transform* parent, bool commit) const;
    void Check() const;

    const std::string& file() const { return _file; }
    const std::vector<ObjectNode>& roots() const { return _roots; }

private:
    std::string _file;
    std::vector<ObjectNode> _roots;
};

}  // namespace detail
}  // namespace engine
