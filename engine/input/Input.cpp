#include "engine/input/Input.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

namespace {
const std::map<std::string, KeyCode>& KeyNames() {
    static const std::map<std::string, KeyCode> names = [] {
        std::map<std::string, KeyCode> m{
            {"None", KeyCode::None},         {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},
            {"Return", KeyCode::Return},     {"Escape", KeyCode::Escape},       {"Space", KeyCode::Space},
            {"UpArrow", KeyCode::UpArrow},   {"DownArrow", KeyCode::DownArrow}, {"RightArrow", KeyCode::RightArrow},
            {"LeftArrow", KeyCode::LeftArrow}, {"Mouse0", KeyCode::Mouse0},     {"Mouse1", KeyCode::Mouse1},
            {"Mouse2", KeyCode::Mouse2},     {"Delete", KeyCode::Delete},       {"Insert", KeyCode::Insert},
            {"Home", KeyCode::Home},         {"End", KeyCode::End},             {"PageUp", KeyCode::PageUp},
            {"PageDown", KeyCode::PageDown}, {"RightShift", KeyCode::RightShift}, {"LeftShift", KeyCode::LeftShift},
            {"RightControl", KeyCode::RightControl}, {"LeftControl", KeyCode::LeftControl},
        };
        for (int i = 0; i < 10; ++i)
            m["Alpha" + std::to_string(i)] = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i);
        for (int i = 0; i < 26; ++i)
            m[std::string(1, static_cast<char>('A' + i))] = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i);
        return m;
    }();
    return names;
}
const bool registered = Engine::RegisterStartupSystem<InputState>();
}  // namespace

InputState::InputState(Engine& engine)
    : _hook(engine.AddFrameHook(FramePhase::Input, [this] { BeginFrame(); }, FrameOrder::kInputBegin)) {
    (void)registered;
}

InputState& InputState::Of(Engine& engine) { return engine.System<InputState>(); }

KeyCode KeyCodeFromName(const std::string& name) {
    auto it = KeyNames().find(name);
    return it == KeyNames().end() ? KeyCode::None : it->second;
}

std::string KeyCodeName(KeyCode key) {
    for (auto& [name, code] : KeyNames())
        if (code == key) return name;
    return "None";
}

void InputState::QueueKey(KeyCode key, bool down) { _queue.push_back({Event::Key, key, down, {}, 0, {}}); }

void InputState::QueueKeyPress(KeyCode key) {
    QueueKey(key, true);
    QueueFrameBreak();
    QueueKey(key, false);
}

void InputState::QueuePointerPosition(Vector2 position) { _queue.push_back({Event::Pointer, KeyCode::None, false, position, 0, {}}); }

void InputState::QueuePointerButton(int button, bool down) {
    _queue.push_back({Event::Button, KeyCode::None, down, {}, button, {}});
}

void InputState::QueueScroll(Vector2 delta) { _queue.push_back({Event::Scroll, KeyCode::None, false, delta, 0, {}}); }

void InputState::QueueTouchDown(int fingerId, Vector2 position) {
    _queue.push_back({Event::TouchDown, KeyCode::None, true, position, fingerId, {}});
}

void InputState::QueueTouchMove(int fingerId, Vector2 position) {
    _queue.push_back({Event::TouchMove, KeyCode::None, false, position, fingerId, {}});
}

void InputState::QueueTouchUp(int fingerId) { _queue.push_back({Event::TouchUp, KeyCode::None, false, {}, fingerId, {}}); }

void InputState::QueueFrameBreak() { _queue.push_back({Event::FrameBreak, KeyCode::None, false, {}, 0, {}}); }

void InputState::QueueClick(std::string objectPath) {
    Event e{Event::Click, KeyCode::None, false, {}, 0, {}};
    e.target = std::move(objectPath);
    _queue.push_back(std::move(e));
}

void InputState::QueueText(std::string text) {
    Event e{Event::Text, KeyCode::None, false, {}, 0, {}};
    e.target = std::move(text);
    _queue.push_back(std::move(e));
}

void InputState::AppendTypedKey(KeyCode key) {
    if (key == KeyCode::Backspace) _inputString += '\b';
    if (key == KeyCode::Return) _inputString += '\n';
    if (key == KeyCode::Delete) _inputString += '\x7f';
}

void InputState::BeginFrame() {
    _clicks.clear();
    _inputString.clear();
    _down.clear();
    _up.clear();
    _buttonsDown.fill(false);
    _buttonsUp.fill(false);
    _scroll = {};
    std::erase_if(_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    const auto finger = [this](int id) {
        auto it = std::find_if(_touches.begin(), _touches.end(), [id](const Touch& t) { return t.fingerId == id; });
        return it == _touches.end() ? nullptr : &*it;
    };
    const auto mouseButton = [this](bool down) {
        _mousePresent = true;
        if (down && !_buttons[0]) _buttonsDown[0] = true;
        if (!down && _buttons[0]) _buttonsUp[0] = true;
        _buttons[0] = down;
    };
    while (!_queue.empty()) {
        Event e = _queue.front();
        _queue.pop_front();
        if (e.kind == Event::FrameBreak) break;
        switch (e.kind) {
            case Event::Key:
                if (e.down && !_held.count(e.key)) {
                    _held.insert(e.key);
                    _down.insert(e.key);
                    AppendTypedKey(e.key);
                } else if (!e.down && _held.count(e.key)) {
                    _held.erase(e.key);
                    _up.insert(e.key);
                }
                break;
            case Event::Pointer:
                _pointer = e.position;
                _mousePresent = true;
                break;
            case Event::Scroll:
                _scroll = {_scroll.x + e.position.x, _scroll.y + e.position.y};
                _mousePresent = true;
                break;
            case Event::Button:
                if (e.button < 0 || e.button >= kButtons) break;
                _mousePresent = true;
                if (e.down && !_buttons[e.button]) _buttonsDown[e.button] = true;
                if (!e.down && _buttons[e.button]) _buttonsUp[e.button] = true;
                _buttons[e.button] = e.down;
                break;
            case Event::Click: _clicks.push_back(std::move(e.target)); break;
            case Event::Text: _inputString += e.target; break;
            case Event::TouchDown:
                if (Touch* t = finger(e.button); t && t->phase != TouchPhase::Ended) break;  // down already
                std::erase_if(_touches, [&](const Touch& t) { return t.fingerId == e.button; });
                _touches.push_back({e.button, e.position, {}, TouchPhase::Began});
                if (_mouseFinger < 0) {
                    _mouseFinger = e.button;
                    _pointer = e.position;
                    mouseButton(true);
                }
                break;
            case Event::TouchMove:
                if (Touch* t = finger(e.button); t && t->phase != TouchPhase::Ended) {
                    t->deltaPosition = {t->deltaPosition.x + e.position.x - t->position.x,
                                        t->deltaPosition.y + e.position.y - t->position.y};
                    t->position = e.position;
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                    if (e.button == _mouseFinger) _pointer = e.position;
                }
                break;
            case Event::TouchUp:
                if (Touch* t = finger(e.button); t && t->phase != TouchPhase::Ended) {
                    t->phase = TouchPhase::Ended;
                    if (e.button == _mouseFinger) {
                        _mouseFinger = -1;
                        mouseButton(false);
                    }
                }
                break;
            case Event::FrameBreak: break;
        }
    }
}

bool InputState::GetMouseButton(int b) const { return b >= 0 && b < kButtons && _buttons[b]; }
bool InputState::GetMouseButtonDown(int b) const { return b >= 0 && b < kButtons && _buttonsDown[b]; }
bool InputState::GetMouseButtonUp(int b) const { return b >= 0 && b < kButtons && _buttonsUp[b]; }

bool Input::GetKey(KeyCode key) { return InputState::Of(Engine::Current()).GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return InputState::Of(Engine::Current()).GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return InputState::Of(Engine::Current()).GetKeyUp(key); }
Vector2 Input::mousePosition() { return InputState::Of(Engine::Current()).mousePosition(); }
Vector2 Input::mouseScrollDelta() { return InputState::Of(Engine::Current()).mouseScrollDelta(); }
bool Input::GetMouseButton(int b) { return InputState::Of(Engine::Current()).GetMouseButton(b); }
bool Input::GetMouseButtonDown(int b) { return InputState::Of(Engine::Current()).GetMouseButtonDown(b); }
bool Input::GetMouseButtonUp(int b) { return InputState::Of(Engine::Current()).GetMouseButtonUp(b); }
int Input::touchCount() { return InputState::Of(Engine::Current()).touchCount(); }

Touch Input::GetTouch(int index) {
    const auto& touches = InputState::Of(Engine::Current()).touches();
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw std::out_of_range("there is no touch " + std::to_string(index) + " (" + std::to_string(touches.size()) +
                                " fingers down)");
    return touches[static_cast<std::size_t>(index)];
}

}  // namespace engine
