#pragma once
// Loads scene files: JSON trees of objects with their transforms and components.
//
//   {"objects": [
//     {"name": "Canvas_UI", "active": true, "layer": 5,
//      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//               "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
//      "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//      "components": [{"type": "Canvas", "enabled": true, "fields": {"sortingOrder": 1}}],
//      "children": [ ...objects... ]}]}
//
// Only "name" is required. "rect" is false (a plain Transform, the default), true or an object (a
// RectTransform with those values; "rotation" is in Euler degrees). A component's "type" is a
// ComponentRegistry name and its "fields" go to that type's field reader; "enabled" is for behaviours.
// A field may refer to another object or component of the same file: {"ref": "Canvas_UI/Panel",
// "component": "Canvas"}, the path starting at one of the file's root objects; references are resolved
// once the whole tree exists. Prefab files (Prefab.h) hold one object under the key "prefab".
// A control's "events" bind its events to methods of objects of the same file (EventBindings.h):
//   {"type": "Button", "events": {"onClick": [{"target": "Canvas_UI/Help", "component": "GameObject",
//                                                "method": "SetActive", "argument": false}]}}
// "component" is "GameObject" unless given; without "argument" the method gets the event's own value.
// Bound calls that raise events run those events' bound calls inside them; a cascade of them stops at
// 32 inside one another or 4096 in all (a file whose events raise each other in a loop), the rest
// skipped with an engine log error.
//
// A file is checked completely before anything in the scene changes: a syntax error, an unknown key
// or component type, a field of the wrong type, a reference that leads nowhere, an unknown event or
// method or an event value the method cannot take is refused with a
// SceneError naming the file, the place (line:column for syntax errors, the JSON pointer otherwise)
// and the reason, and the current scene stays as it was. Component constructors run more than once
// for one load (the check builds the tree aside), so they must do nothing beyond setting up the object;
// work belongs in Awake. Main thread only.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class SceneError : public std::runtime_error {
public:
    // `location` is "line:column", a JSON pointer ("/objects/0/name") or empty (the whole file).
    SceneError(std::string file, std::string location, std::string reason);
    const std::string& file() const { return _file; }
    const std::string& location() const { return _location; }
    const std::string& reason() const { return _reason; }

private:
    std::string _file, _location, _reason;
};

class SceneLoader {
public:
    // Replaces the scene of the current engine with the one in the file: once the file has been
    // checked, every root object not marked DontDestroyOnLoad is destroyed at once (OnDisable and
    // OnDestroy run), then the new objects are built; Awake and OnEnable run for the active ones before
    // this returns, Start in the next frame. Returns the new root objects. Throws SceneError. Call it
    // from outside the scene being replaced (the host's DontDestroyOnLoad object, or between frames):
    // a caller inside that scene is destroyed during its own call.
    static std::vector<GameObject*> LoadScene(const std::string& path);
    // The same from text; `label` stands for the file name in errors.
    static std::vector<GameObject*> LoadSceneFromText(std::string_view text, const std::string& label = "<text>");
};

}  // namespace engine
