#pragma once
// A test on a simulated Android phone: a world on the Android platform, the phone's settings file in
// the world's root folder, and an object "GameHost" whose recorder component notes every message the
// phone sends it ("OnAuthSuccess:code"). Engine log errors are collected, and kept off the terminal.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/java/AndroidJavaException.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/testing/World.h"
#include "sdk/javaplugin/SimulatedPhone.h"

// Notes every answer of the phone to its object, with the frame it arrived in.
class PhoneMessageRecorder : public engine::Behaviour {
public:
    PhoneMessageRecorder() {
        for (const char* m : {"OnAuthSuccess", "OnAuthFail", "OnShareSuccess", "OnGetImage", "OnAndroidOpenFromUri",
                              "OnRegisterPushSuccess", "OnRegisterPushFail"})
            RegisterMessage(m, [this, m](const std::string& text) {
                messages.push_back(std::string(m) + ":" + text);
                frames.push_back(engine().time().frameCount);
            });
    }
    std::vector<std::string> messages;
    std::vector<std::uint64_t> frames;
};

class PhoneFixture : public ::testing::Test {
protected:
    PhoneFixture() : _echo(engine::Debug::Echo()) {
        engine::Debug::SetEcho(false);
        Recorder();
    }
    ~PhoneFixture() override { engine::Debug::SetEcho(_echo); }

    // Writes the phone's settings file as given.
    void WritePhone(const std::string& json) {
        std::ofstream(javaplugin::SimulatedPhone::SettingsPath(), std::ios::binary | std::ios::trunc) << json;
    }
    PhoneMessageRecorder& Recorder() {
        if (!_recorder) _recorder = &world.engine().CreateGameObject("GameHost").AddComponent<PhoneMessageRecorder>();
        return *_recorder;
    }
    // Runs frames until a message arrives (at most 20).
    const std::vector<std::string>& Answers(int frames = 20) {
        for (int i = 0; i < frames; ++i) world.RunFrame();
        return Recorder().messages;
    }
    static engine::AndroidJavaException Raised(const std::function<void()>& call) {
        try {
            call();
        } catch (const engine::AndroidJavaException& e) {
            return e;
        }
        ADD_FAILURE() << "no Java exception was raised";
        return engine::AndroidJavaException("", "");
    }

    engine::testing::World world{engine::RuntimePlatform::Android};
    std::vector<std::string> errors;
    engine::ScopedLogListener listener{[this](const engine::LogEntry& e) {
        if (e.type == engine::LogType::Error) errors.push_back(e.condition);
    }};

private:
    bool _echo;
    PhoneMessageRecorder* _recorder = nullptr;
};
