#include "engine/animation/AnimatorController.h"

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationFormatError.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/core/UntrustedJson.h"

namespace engine {

std::unique_ptr<AnimatorController> AnimatorController::FromText(std::string_view text, const std::string& label) {
    if (text.size() > kMaxFileSize)
        throw AnimationFormatError(label, "", "a controller of " + std::to_string(text.size()) + " bytes (at most " +
                                                  std::to_string(kMaxFileSize) + ")");
    nlohmann::json value;
    try {
        value = detail::UntrustedJson::Parse(text);
    } catch (const detail::UntrustedJson::Error& e) {
        throw AnimationFormatError(label, detail::UntrustedJson::LineColumn(text, e.offset()), e.reason());
    }
    return FromJson(value, label, "");
}

std::unique_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& value, const std::string& label,
                                                                 const std::string& pointer) {
    return AnimatorControllerReader(label, pointer).Read(value);
}

std::optional<int> AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

std::size_t AnimatorController::CurveCount() const {
    std::size_t n = 0;
    for (auto& clip : _clips) n += clip.curves.size();
    return n;
}

}  // namespace engine
