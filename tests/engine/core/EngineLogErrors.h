#pragma once
// A fixture base that collects the engine log's error entries, for tests of loaders that report bad
// data there, and its exception entries, and keeps the log off the terminal while the test runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"

class EngineLogErrors : public ::testing::Test {
protected:
    EngineLogErrors() : _echo(engine::Debug::Echo()) { engine::Debug::SetEcho(false); }
    ~EngineLogErrors() override { engine::Debug::SetEcho(_echo); }

    std::vector<std::string> errors;
    std::vector<std::string> exceptions;
    engine::ScopedLogListener listener{[this](const engine::LogEntry& e) {
        if (e.type == engine::LogType::Error) errors.push_back(e.condition);
        if (e.type == engine::LogType::Exception) exceptions.push_back(e.condition);
    }};

private:
    bool _echo;
};
