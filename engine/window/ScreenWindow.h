#pragma once
// A desktop window (SDL2) that shows the engine's screen frame and feeds the pointer into its input:
// the pointer position (pixels of the screen frame from its lower-left corner, however the window is
// sized) and buttons 0 (left), 1 (right) and 2 (middle). While it is open the renderer draws the screen
// every frame. Main thread only.

#include <memory>
#include <string>

namespace engine {

class Engine;

class ScreenWindow {
public:
    // A window of the screen's size, or nullptr with the reason when there is no display (neither
    // DISPLAY nor WAYLAND_DISPLAY is set, or SDL cannot start its video).
    static std::unique_ptr<ScreenWindow> Open(Engine& engine, std::string& reason);
    ~ScreenWindow();
    ScreenWindow(const ScreenWindow&) = delete;
    ScreenWindow& operator=(const ScreenWindow&) = delete;

    // Queues the window's pointer events of the moment into the engine's input; false once the window
    // was closed.
    bool PumpEvents();
    // Shows the screen frame as last drawn.
    void Present();

private:
    struct Sdl;
    ScreenWindow(Engine& engine, std::unique_ptr<Sdl> sdl);

    Engine& _engine;
    std::unique_ptr<Sdl> _sdl;
};

}  // namespace engine
