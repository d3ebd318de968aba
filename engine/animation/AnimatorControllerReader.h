#pragma once
// Builds an AnimatorController from a parsed controller value, checking every part of it (see
// AnimatorController.h); used by AnimatorController::FromText and FromJson.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AnimatorController;

class AnimatorControllerReader {
public:
    AnimatorControllerReader(std::string label, std::string pointer) : _label(std::move(label)), _base(std::move(pointer)) {}
    // Throws AnimationFormatError.
    std::unique_ptr<AnimatorController> Read(const nlohmann::json& value);

private:
    [[noreturn]] void Fail(const std::string& pointer, const std::string& reason) const;
    void OnlyKeys(const nlohmann::json& object, const std::string& at, std::initializer_list<std::string_view> keys) const;
    const nlohmann::json& Object(const nlohmann::json& parent, const std::string& at, std::string_view key) const;
    std::string Name(const nlohmann::json& value, const std::string& at) const;
    float Number(const nlohmann::json& value, const std::string& at) const;
    void ReadParameters(AnimatorController& c, const nlohmann::json& value, const std::string& at) const;
    void ReadClips(AnimatorController& c, const nlohmann::json& value, const std::string& at);
    void ReadStates(AnimatorController& c, const nlohmann::json& value, const std::string& at) const;

    std::string _label;
    std::string _base;
    std::size_t _keys = 0;
};

}  // namespace engine
