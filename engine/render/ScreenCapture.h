#pragma once
// Saves what the screen shows: the current engine's screen frame, drawn from the scene as it is at the
// call, written as a PNG file.

#include <string>

namespace engine {

class ScreenCapture {
public:
    // Throws std::runtime_error naming the file when it cannot be written, std::logic_error when no
    // engine is current.
    static void CapturePng(const std::string& path);
};

}  // namespace engine
