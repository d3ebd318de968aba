#pragma once
// A field value in a scene or prefab file that does not fit what the component expects. Field readers
// (FieldReader.h) throw it; SceneLoader turns it into a SceneError naming the file.

#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

class FieldError : public std::runtime_error {
public:
    // `pointer` is the JSON pointer of the value in its file.
    FieldError(std::string pointer, std::string reason)
        : std::runtime_error(pointer + ": " + reason), _pointer(std::move(pointer)), _reason(std::move(reason)) {}
    const std::string& pointer() const { return _pointer; }
    const std::string& reason() const { return _reason; }

private:
    std::string _pointer, _reason;
};

}  // namespace engine
