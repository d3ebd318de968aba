#include "engine/animation/AnimatorControllerReader.h"

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationFormatError.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/UntrustedJson.h"

namespace engine {

namespace {

using Json = nlohmann::json;
using detail::UntrustedJson;

std::string Kind(const Json& v) {
    if (v.is_object()) return "an object";
    if (v.is_array()) return "an array";
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "a boolean";
    if (v.is_number()) return "a number";
    return "null";
}

bool ValidPath(std::string_view path) {
    if (path.empty()) return true;
    if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string_view::npos) return false;
    for (char c : path)
        if (static_cast<unsigned char>(c) < ' ' || c == '\\') return false;
    return true;
}

}  // namespace

void AnimatorControllerReader::Fail(const std::string& pointer, const std::string& reason) const {
    throw AnimationFormatError(_label, pointer, reason);
}

void AnimatorControllerReader::OnlyKeys(const Json& object, const std::string& at,
                                        std::initializer_list<std::string_view> keys) const {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (auto k : keys) known = known || it.key() == k;
        if (!known) Fail(UntrustedJson::Pointer(at, it.key()), "unknown key '" + it.key() + "'");
    }
}

std::string AnimatorControllerReader::Name(const Json& value, const std::string& at) const {
    if (!value.is_string()) Fail(at, "a name must be a string, not " + Kind(value));
    const auto& text = value.get_ref<const std::string&>();
    if (text.empty()) Fail(at, "a name must not be empty");
    if (text.size() > AnimatorController::kMaxNameLength)
        Fail(at, "a name of " + std::to_string(text.size()) + " bytes (at most " +
                     std::to_string(AnimatorController::kMaxNameLength) + ")");
    for (char c : text)
        if (static_cast<unsigned char>(c) < ' ') Fail(at, "a name must not hold control characters");
    return text;
}

float AnimatorControllerReader::Number(const Json& value, const std::string& at) const {
    if (!value.is_number()) Fail(at, "expected a number, not " + Kind(value));
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e30) Fail(at, "the number is not finite or too large for a float");
    return static_cast<float>(d);
}

const Json& AnimatorControllerReader::Object(const Json& parent, const std::string& at, std::string_view key) const {
    const Json& v = parent.at(std::string(key));
    if (!v.is_object()) Fail(UntrustedJson::Pointer(at, key), "expected an object, not " + Kind(v));
    return v;
}

std::unique_ptr<AnimatorController> AnimatorControllerReader::Read(const Json& value) {
    if (!value.is_object()) Fail(_base, "a controller is an object, not " + Kind(value));
    OnlyKeys(value, _base, {"parameters", "defaultState", "states", "clips"});
    std::unique_ptr<AnimatorController> c(new AnimatorController(_label));
    if (value.contains("parameters")) ReadParameters(*c, Object(value, _base, "parameters"), UntrustedJson::Pointer(_base, "parameters"));
    if (value.contains("clips")) ReadClips(*c, value["clips"], UntrustedJson::Pointer(_base, "clips"));
    if (!value.contains("states")) Fail(_base, "a controller needs \"states\"");
    ReadStates(*c, value["states"], UntrustedJson::Pointer(_base, "states"));
    if (value.contains("defaultState")) {
        const std::string at = UntrustedJson::Pointer(_base, "defaultState");
        const std::string name = Name(value["defaultState"], at);
        const auto state = c->FindState(name);
        if (!state) Fail(at, "no state named '" + name + "'");
        c->_defaultState = *state;
    }
    return c;
}

void AnimatorControllerReader::ReadParameters(AnimatorController& c, const Json& value, const std::string& at) const {
    if (value.size() > AnimatorController::kMaxParameters)
        Fail(at, std::to_string(value.size()) + " parameters (at most " + std::to_string(AnimatorController::kMaxParameters) + ")");
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string p = UntrustedJson::Pointer(at, it.key());
        c._parameters.push_back({Name(Json(it.key()), p), Number(it.value(), p)});
    }
}

void AnimatorControllerReader::ReadClips(AnimatorController& c, const Json& value, const std::string& at) {
    if (!value.is_array()) Fail(at, "\"clips\" is an array, not " + Kind(value));
    if (value.size() > AnimatorController::kMaxClips)
        Fail(at, std::to_string(value.size()) + " clips (at most " + std::to_string(AnimatorController::kMaxClips) + ")");
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const Json& clipValue = value[i];
        const std::string ci = UntrustedJson::Pointer(at, i);
        if (!clipValue.is_object()) Fail(ci, "a clip is an object, not " + Kind(clipValue));
        OnlyKeys(clipValue, ci, {"name", "length", "loop", "curves"});
        AnimationClip clip;
        if (!clipValue.contains("name")) Fail(ci, "a clip needs a \"name\"");
        clip.name = Name(clipValue["name"], UntrustedJson::Pointer(ci, "name"));
        if (!names.insert(clip.name).second) Fail(UntrustedJson::Pointer(ci, "name"), "a second clip named '" + clip.name + "'");
        if (clipValue.contains("loop")) {
            if (!clipValue["loop"].is_boolean()) Fail(UntrustedJson::Pointer(ci, "loop"), "\"loop\" is true or false");
            clip.loop = clipValue["loop"].get<bool>();
        }
        float lastKey = 0;
        if (clipValue.contains("curves")) {
            const Json& curves = clipValue["curves"];
            const std::string cs = UntrustedJson::Pointer(ci, "curves");
            if (!curves.is_array()) Fail(cs, "\"curves\" is an array, not " + Kind(curves));
            if (curves.size() > AnimatorController::kMaxCurvesPerClip)
                Fail(cs, std::to_string(curves.size()) + " curves (at most " + std::to_string(AnimatorController::kMaxCurvesPerClip) + ")");
            for (std::size_t k = 0; k < curves.size(); ++k) {
                const Json& cv = curves[k];
                const std::string cp = UntrustedJson::Pointer(cs, k);
                if (!cv.is_object()) Fail(cp, "a curve is an object, not " + Kind(cv));
                OnlyKeys(cv, cp, {"path", "property", "interpolation", "keys"});
                ClipCurve curve;
                if (cv.contains("path")) {
                    const std::string pp = UntrustedJson::Pointer(cp, "path");
                    if (!cv["path"].is_string()) Fail(pp, "\"path\" is a string, not " + Kind(cv["path"]));
                    curve.path = cv["path"].get<std::string>();
                    if (curve.path.size() > AnimatorController::kMaxPathLength)
                        Fail(pp, "a path of " + std::to_string(curve.path.size()) + " bytes (at most " +
                                     std::to_string(AnimatorController::kMaxPathLength) + ")");
                    if (!ValidPath(curve.path)) Fail(pp, "'" + curve.path + "' is not a path of child names (\"A/B\", \"\" for the animator's object)");
                }
                const std::string pr = UntrustedJson::Pointer(cp, "property");
                if (!cv.contains("property")) Fail(cp, "a curve needs a \"property\"");
                if (!cv["property"].is_string()) Fail(pr, "\"property\" is a string, not " + Kind(cv["property"]));
                const auto property = ParseAnimatedProperty(cv["property"].get<std::string>());
                if (!property) Fail(pr, "unknown property '" + cv["property"].get<std::string>() + "'");
                curve.property = *property;
                CurveInterpolation interpolation = curve.property.property == AnimatedProperty::Active
                                                       ? CurveInterpolation::Constant
                                                       : CurveInterpolation::Linear;
                if (cv.contains("interpolation")) {
                    const std::string ip = UntrustedJson::Pointer(cp, "interpolation");
                    const Json& iv = cv["interpolation"];
                    if (iv == "linear") interpolation = CurveInterpolation::Linear;
                    else if (iv == "constant") interpolation = CurveInterpolation::Constant;
                    else if (iv == "smooth") interpolation = CurveInterpolation::Smooth;
                    else Fail(ip, "\"interpolation\" is \"linear\", \"constant\" or \"smooth\"");
                }
                const std::string kp = UntrustedJson::Pointer(cp, "keys");
                if (!cv.contains("keys")) Fail(cp, "a curve needs \"keys\"");
                const Json& keys = cv["keys"];
                if (!keys.is_array() || keys.empty()) Fail(kp, "\"keys\" is a non-empty array of [time, value]");
                if (keys.size() > AnimatorController::kMaxKeysPerCurve)
                    Fail(kp, std::to_string(keys.size()) + " keys (at most " + std::to_string(AnimatorController::kMaxKeysPerCurve) + ")");
                _keys += keys.size();
                if (_keys > AnimatorController::kMaxKeys)
                    Fail(kp, "more than " + std::to_string(AnimatorController::kMaxKeys) + " keys in the controller");
                std::vector<Keyframe> frames;
                frames.reserve(keys.size());
                for (std::size_t n = 0; n < keys.size(); ++n) {
                    const std::string np = UntrustedJson::Pointer(kp, n);
                    const Json& key = keys[n];
                    if (!key.is_array() || key.size() != 2) Fail(np, "a key is [time, value]");
                    const Keyframe frame{Number(key[0], UntrustedJson::Pointer(np, std::size_t{0})),
                                         Number(key[1], UntrustedJson::Pointer(np, std::size_t{1}))};
                    if (frame.time < 0 || frame.time > AnimatorController::kMaxClipLength)
                        Fail(np, "a key time outside 0 to " + std::to_string(static_cast<int>(AnimatorController::kMaxClipLength)) + " seconds");
                    if (!frames.empty() && !(frame.time > frames.back().time))
                        Fail(np, "key times must increase");
                    frames.push_back(frame);
                }
                lastKey = std::max(lastKey, frames.back().time);
                curve.curve = AnimationCurve(std::move(frames), interpolation);
                clip.curves.push_back(std::move(curve));
            }
        }
        if (clipValue.contains("length")) {
            const std::string lp = UntrustedJson::Pointer(ci, "length");
            clip.length = Number(clipValue["length"], lp);
            if (!(clip.length >= AnimatorController::kMinClipLength) || clip.length > AnimatorController::kMaxClipLength)
                Fail(lp, "a clip's length is 0.001 to " + std::to_string(static_cast<int>(AnimatorController::kMaxClipLength)) + " seconds");
        } else {
            // Without a length the clip ends at its last key; a clip of poses at time 0 lasts a second.
            clip.length = lastKey > 0 ? lastKey : 1;
        }
        c._clips.push_back(std::move(clip));
    }
}

void AnimatorControllerReader::ReadStates(AnimatorController& c, const Json& value, const std::string& at) const {
    if (!value.is_array() || value.empty()) Fail(at, "\"states\" is a non-empty array");
    if (value.size() > AnimatorController::kMaxStates)
        Fail(at, std::to_string(value.size()) + " states (at most " + std::to_string(AnimatorController::kMaxStates) + ")");
    for (std::size_t i = 0; i < value.size(); ++i) {
        const Json& sv = value[i];
        const std::string si = UntrustedJson::Pointer(at, i);
        if (!sv.is_object()) Fail(si, "a state is an object, not " + Kind(sv));
        OnlyKeys(sv, si, {"name", "clip", "speed", "speedParameter"});
        AnimatorState state;
        if (!sv.contains("name")) Fail(si, "a state needs a \"name\"");
        state.name = Name(sv["name"], UntrustedJson::Pointer(si, "name"));
        if (c.FindState(state.name)) Fail(UntrustedJson::Pointer(si, "name"), "a second state named '" + state.name + "'");
        if (sv.contains("clip")) {
            const std::string cp = UntrustedJson::Pointer(si, "clip");
            const std::string clip = Name(sv["clip"], cp);
            for (std::size_t k = 0; k < c._clips.size(); ++k)
                if (c._clips[k].name == clip) state.clip = static_cast<int>(k);
            if (state.clip == AnimatorState::kNone) Fail(cp, "no clip named '" + clip + "'");
        }
        if (sv.contains("speed")) state.speed = Number(sv["speed"], UntrustedJson::Pointer(si, "speed"));
        if (sv.contains("speedParameter")) {
            const std::string pp = UntrustedJson::Pointer(si, "speedParameter");
            const std::string name = Name(sv["speedParameter"], pp);
            const auto parameter = c.FindParameter(name);
            if (!parameter) Fail(pp, "no parameter named '" + name + "'");
            state.speedParameter = *parameter;
        }
        c._states.push_back(std::move(state));
    }
}

}  // namespace engine
