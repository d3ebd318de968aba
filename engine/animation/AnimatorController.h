#pragma once
// The states, clips and float parameters an Animator plays, read from a controller file (the format is
// in docs/animation.md):
//
//   {"parameters": {"Speed": 1},
//    "defaultState": "Idle",
//    "states": [{"name": "Idle"}, {"name": "Rub", "clip": "peel", "speedParameter": "Speed"}],
//    "clips": [{"name": "peel", "length": 1,
//               "curves": [{"path": "Face", "property": "anchoredPosition.y", "keys": [[0, 0], [1, 300]]}]}]}
//
// The text is untrusted (it comes from bundles and scene files): anything that is not exactly this
// format (an unknown key, a wrong type, a number that is not finite, key times out of order, a state
// naming a clip or parameter that does not exist, a duplicate name) or that passes one of the limits
// below is refused whole with an AnimationFormatError naming the place. An engine asset, shared by
// every animator that plays it; immutable once read.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorState.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

class AnimatorController : public Object {
public:
    static constexpr std::size_t kMaxFileSize = std::size_t{4} << 20;
    static constexpr std::size_t kMaxStates = 256;
    static constexpr std::size_t kMaxParameters = 64;
    static constexpr std::size_t kMaxClips = 256;
    static constexpr std::size_t kMaxCurvesPerClip = 256;
    static constexpr std::size_t kMaxKeysPerCurve = 4096;
    static constexpr std::size_t kMaxKeys = std::size_t{1} << 18;  // in the whole controller
    static constexpr std::size_t kMaxNameLength = 128;
    static constexpr std::size_t kMaxPathLength = 1024;
    static constexpr float kMinClipLength = 0.001f;  // seconds
    static constexpr float kMaxClipLength = 3600;

    // Throw AnimationFormatError naming `label`.
    static std::unique_ptr<AnimatorController> FromText(std::string_view text, const std::string& label);
    // From a value already parsed (a scene field); `pointer` is its place in the file.
    static std::unique_ptr<AnimatorController> FromJson(const nlohmann::json& value, const std::string& label,
                                                        const std::string& pointer);

    ENGINE_TYPE_NAME("AnimatorController")
    const std::vector<AnimatorState>& states() const { return _states; }
    const std::vector<AnimationClip>& clips() const { return _clips; }
    const std::vector<AnimatorParameter>& parameters() const { return _parameters; }
    int defaultState() const { return _defaultState; }
    // Index of the state or parameter of that name (case-sensitive), or nullopt.
    std::optional<int> FindState(std::string_view name) const;
    std::optional<int> FindParameter(std::string_view name) const;
    // Every curve of every clip.
    std::size_t CurveCount() const;

private:
    explicit AnimatorController(std::string name) : Object(std::move(name)) {}
    friend class AnimatorControllerReader;

    std::vector<AnimatorState> _states;
    std::vector<AnimationClip> _clips;
    std::vector<AnimatorParameter> _parameters;
    int _defaultState = 0;
};

}  // namespace engine
