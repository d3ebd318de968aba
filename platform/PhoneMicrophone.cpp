// The simulated phone's microphone, as its settings file describes it, for the voice client: whether
// the user lets the app use it, and the WAV file it hears (a generated voice when none is named).

#include "engine/core/Application.h"
#include "sdk/javaplugin/SimulatedPhone.h"
#include "sdk/voice/Microphone.h"

namespace {

voice::MicrophoneDevice PhoneMicrophone() {
    const auto platform = engine::Application::platform();
    if (platform != engine::RuntimePlatform::Android && platform != engine::RuntimePlatform::IPhonePlayer) return {};
    const auto settings = javaplugin::SimulatedPhone::Settings().microphone;
    return {settings.permission, settings.wav.value_or(std::string())};
}

const bool registered = [] {
    voice::Microphone::SetProvider(&PhoneMicrophone);
    return true;
}();

}  // namespace
