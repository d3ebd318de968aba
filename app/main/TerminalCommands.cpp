#include "app/main/TerminalCommands.h"

#include <nlohmann/json.hpp>

#include <poll.h>
#include <unistd.h>

#include <cerrno>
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
    std::deque<std::string> lines;
    {
        std::lock_guard lock(_mutex);
        lines.swap(_lines);
    }
    for (const auto& line : lines) {
        if (line == "escape" || line == "back") engine::InputState::Of(engine).QueueKeyPress(engine::KeyCode::Escape);
        else if (line == "pause") engine.QueueApplicationPause(true);
        else if (line == "resume") engine.QueueApplicationPause(false);
        else if (line == "quit") engine.Quit();
        else if (line.starts_with("click ")) engine::InputState::Of(engine).QueueClick(line.substr(6));
        else if (line.starts_with("tap ")) Tap(engine, line.substr(4));
        else if (line.starts_with("type ")) engine::InputState::Of(engine).QueueText(line.substr(5));
        else if (line.starts_with("link ")) javaplugin::SimulatedPhone::OpenLink(line.substr(5));
        else if (line.starts_with("phone ")) EditPhone(line.substr(6));
        else if (!line.empty())
            std::fprintf(stderr,
                         "commands: escape, back, pause, resume, quit, click <object path>, tap <x> <y>, type <text>, "
                         "link <url>, "
                         "phone {json settings}\n");
    }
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
