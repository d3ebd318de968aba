#include "app/main/TerminalCommands.h"

#include <nlohmann/json.hpp>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "engine/input/PointerInput.h"
#include "sdk/javaplugin/PhoneSettings.h"
#include "sdk/javaplugin/SimulatedPhone.h"
#include "engine/input/Input.h"

void TerminalCommands::Start() {
    _reader = std::thread([this] { Read(); });
}

void TerminalCommands::Stop() {
    _stop = true;
    if (_reader.joinable()) _reader.join();
}

void TerminalCommands::Apply(engine::Engine& engine) {
    {
        std::lock_guard lock(_mutex);
        for (auto& line : _lines) _waiting.push_back(std::move(line));
        _lines.clear();
    }
    if (AdvanceDrag(engine)) return;
    if (_holdFrames > 0) {
        --_holdFrames;
        return;
    }
    while (!_waiting.empty()) {
        const std::string line = std::move(_waiting.front());
        _waiting.pop_front();
        if (line == "escape" || line == "back") engine::InputState::Of(engine).QueueKeyPress(engine::KeyCode::Escape);
        else if (line == "pause") engine.QueueApplicationPause(true);
        else if (line == "resume") engine.QueueApplicationPause(false);
        else if (line == "quit") engine.Quit();
        else if (line.starts_with("click ")) engine::InputState::Of(engine).QueueClick(line.substr(6));
        else if (line.starts_with("tap ")) {
            Tap(engine, line.substr(4));
            _holdFrames = kPointerFrames;  // its press and release, before the next pointer command
            return;
        } else if (line.starts_with("drag ")) {
            const std::optional<Drag> drag = ParseDrag(line.substr(5));
            if (!drag) {
                std::fprintf(stderr, "drag: give two screen positions and the milliseconds it takes (0 to 60000), "
                                     "e.g. drag 640 360 340 360 300\n");
                continue;
            }
            engine::PointerInput(engine::InputState::Of(engine)).Press(drag->x1, drag->y1);
            _drag = ActiveDrag{*drag, engine.time().realtimeSinceStartup};
            return;  // the lines behind it wait for its end
        }
        else if (line.starts_with("type ")) engine::InputState::Of(engine).QueueText(line.substr(5));
        else if (line.starts_with("link ")) javaplugin::SimulatedPhone::OpenLink(line.substr(5));
        else if (line.starts_with("phone ")) EditPhone(line.substr(6));
        else if (!line.empty())
            std::fprintf(stderr,
                         "commands: escape, back, pause, resume, quit, click <object path>, tap <x> <y>, "
                         "drag <x1> <y1> <x2> <y2> <ms>, type <text>, link <url>, phone {json settings}\n");
    }
}

std::optional<TerminalCommands::Drag> TerminalCommands::ParseDrag(const std::string& text) {
    Drag drag;
    double ms = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%f %f %f %f %lf %c", &drag.x1, &drag.y1, &drag.x2, &drag.y2, &ms, &rest) != 5)
        return std::nullopt;
    for (const float v : {drag.x1, drag.y1, drag.x2, drag.y2})
        if (!std::isfinite(v)) return std::nullopt;
    if (!(ms >= 0 && ms <= 60000)) return std::nullopt;
    drag.seconds = ms / 1000;
    return drag;
}

bool TerminalCommands::AdvanceDrag(engine::Engine& engine) {
    if (!_drag) return false;
    const Drag& d = _drag->drag;
    const double elapsed = engine.time().realtimeSinceStartup - _drag->started;
    const float t = d.seconds <= 0 ? 1.0f : static_cast<float>(std::min(1.0, elapsed / d.seconds));
    engine::PointerInput pointer(engine::InputState::Of(engine));
    pointer.Move(d.x1 + (d.x2 - d.x1) * t, d.y1 + (d.y2 - d.y1) * t);
    if (t < 1.0f) return true;
    pointer.Release();
    _drag.reset();
    _holdFrames = kPointerFrames;
    return true;
}

void TerminalCommands::Tap(engine::Engine& engine, const std::string& where) {
    float x = 0, y = 0;
    char rest = 0;
    if (std::sscanf(where.c_str(), "%f %f %c", &x, &y, &rest) != 2) {
        std::fprintf(stderr, "tap: give the screen position as two numbers, e.g. tap 640 360\n");
        return;
    }
    engine::PointerInput(engine::InputState::Of(engine)).Tap(x, y);
}

void TerminalCommands::EditPhone(const std::string& json) {
    try {
        auto merged = nlohmann::json::parse(javaplugin::SimulatedPhone::Settings().ToJson());
        merged.update(nlohmann::json::parse(json));
        const auto settings = javaplugin::PhoneSettings::Parse(merged.dump());
        javaplugin::SimulatedPhone::Edit([&](javaplugin::PhoneSettings& s) { s = settings; });
        std::fprintf(stderr, "phone: %s\n", settings.ToJson().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "phone: %s\n", e.what());
    }
}

void TerminalCommands::Read() {
    std::string pending;
    char buffer[256];
    while (!_stop) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&fd, 1, 100);
        if (ready < 0 && errno != EINTR) return;
        if (ready <= 0) continue;
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) return;  // end of input: no more commands
        pending.append(buffer, static_cast<std::size_t>(n));
        for (auto eol = pending.find('\n'); eol != std::string::npos; eol = pending.find('\n')) {
            std::string line = pending.substr(0, eol);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            pending.erase(0, eol + 1);
            std::lock_guard lock(_mutex);
            _lines.push_back(std::move(line));
        }
    }
}
