#include "engine/window/ScreenWindow.h"
#include "engine/input/Clipboard.h"
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameRenderer.h"

namespace engine {

namespace {

// The keys the UI reads that type no text (text arrives as SDL_TEXTINPUT).
KeyCode KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        default: break;
    }
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    return KeyCode::None;
}

}  // namespace

struct ScreenWindow::Sdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0, textureHeight = 0;
    ~Sdl() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

std::unique_ptr<ScreenWindow> ScreenWindow::Open(Engine& engine, std::string& reason) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        reason = "DISPLAY and WAYLAND_DISPLAY are not set";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = std::string("SDL cannot start its video: ") + SDL_GetError();
        return nullptr;
    }
    auto sdl = std::make_unique<Sdl>();
    sdl->window = SDL_CreateWindow("Thistlecombe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, Screen::width(),
                                   Screen::height(), SDL_WINDOW_RESIZABLE);
    if (sdl->window) sdl->renderer = SDL_CreateRenderer(sdl->window, -1, 0);
    if (!sdl->renderer) {
        reason = std::string("SDL cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<ScreenWindow>(new ScreenWindow(engine, std::move(sdl)));
}

ScreenWindow::ScreenWindow(Engine& engine, std::unique_ptr<Sdl> sdl) : _engine(engine), _sdl(std::move(sdl)) {
    FrameRenderer::Of(_engine).SetScreenWanted(true);
    // While the window is open, copy and paste go through the desktop's clipboard.
    Clipboard::SetBackend({[] {
                               char* text = SDL_GetClipboardText();
                               std::string copy = text ? text : "";
                               SDL_free(text);
                               return copy;
                           },
                           [](const std::string& text) { SDL_SetClipboardText(text.c_str()); }});
}

ScreenWindow::~ScreenWindow() {
    Clipboard::SetBackend({});
    FrameRenderer::Of(_engine).SetScreenWanted(false);
}

bool ScreenWindow::PumpEvents() {
    bool open = true;
    int w = 1, h = 1;
    SDL_GetWindowSize(_sdl->window, &w, &h);
    auto toScreen = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * Screen::width() / std::max(w, 1),
                       static_cast<float>(h - y) * Screen::height() / std::max(h, 1)};
    };
    auto button = [](Uint8 sdlButton) {
        switch (sdlButton) {
            case SDL_BUTTON_LEFT: return 0;
            case SDL_BUTTON_RIGHT: return 1;
            case SDL_BUTTON_MIDDLE: return 2;
            default: return -1;
        }
    };
    InputState& input = InputState::Of(_engine);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_MOUSEMOTION: input.QueuePointerPosition(toScreen(e.motion.x, e.motion.y)); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (const int b = button(e.button.button); b >= 0) {
                    input.QueuePointerPosition(toScreen(e.button.x, e.button.y));
                    input.QueuePointerButton(b, e.type == SDL_MOUSEBUTTONDOWN);
                }
                break;
            case SDL_TEXTINPUT: input.QueueText(e.text.text); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (const KeyCode key = KeyOf(e.key.keysym.sym); key != KeyCode::None)
                    input.QueueKey(key, e.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEWHEEL:
                input.QueueScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
                break;
            default: break;
        }
    }
    return open;
}

void ScreenWindow::Present() {
    const RenderTexture& frame = FrameRenderer::Of(_engine).screen();
    if (!_sdl->texture || _sdl->textureWidth != frame.width() || _sdl->textureHeight != frame.height()) {
        if (_sdl->texture) SDL_DestroyTexture(_sdl->texture);
        _sdl->texture = SDL_CreateTexture(_sdl->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                          frame.width(), frame.height());
        _sdl->textureWidth = frame.width();
        _sdl->textureHeight = frame.height();
    }
    if (!_sdl->texture) return;
    SDL_UpdateTexture(_sdl->texture, nullptr, frame.data(), frame.width() * 4);
    SDL_RenderClear(_sdl->renderer);
    SDL_RenderCopy(_sdl->renderer, _sdl->texture, nullptr, nullptr);
    SDL_RenderPresent(_sdl->renderer);
}

}  // namespace engine
