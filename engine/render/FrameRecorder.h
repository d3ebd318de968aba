#pragma once
// Writes the screen frame of every `every`-th frame (the first frame included) as
// <folder>/frame-<frame count, six digits>.png, for as long as it lives. A frame that cannot be written
// is logged as an error and the run goes on.

#include <filesystem>

#include "engine/core/FrameHook.h"

namespace engine {

class Engine;

class FrameRecorder {
public:
    // Throws std::invalid_argument when `every` is below 1, std::runtime_error when the folder cannot
    // be made.
    FrameRecorder(Engine& engine, std::filesystem::path folder, int every = 1);
    ~FrameRecorder();
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;

private:
    void OnFrame();

    Engine& _engine;
    std::filesystem::path _folder;
    int _every;
    int _seen = 0;
    FrameHook _hook;
};

}  // namespace engine
