#pragma once
// A controller file (or a controller written inline in a scene) that the animation reader refuses: the
// file's label, the place (line:column for syntax errors, the JSON pointer otherwise) and the reason.

#include <stdexcept>
#include <string>

namespace engine {

class AnimationFormatError : public std::runtime_error {
public:
    AnimationFormatError(std::string file, std::string location, std::string reason)
        : std::runtime_error(file + (location.empty() ? "" : " at " + location) + ": " + reason),
          _file(std::move(file)), _location(std::move(location)), _reason(std::move(reason)) {}
    const std::string& file() const { return _file; }
    const std::string& location() const { return _location; }
    const std::string& reason() const { return _reason; }

private:
    std::string _file, _location, _reason;
};

}  // namespace engine
