// engine.AudioClip: a sound's length, channels and sample rate.

#include "engine/audio/AudioClip.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<AudioClip>("engine.AudioClip")
        .Base<Object>()
        .Property("length", &AudioClip::length)
        .Doc("The clip's length in seconds.")
        .Property("channels", &AudioClip::channels)
        .Doc("How many channels the clip has.")
        .Property("frequency", &AudioClip::frequency)
        .Doc("The clip's sample rate in hertz.")
        .Property("samples", [](const AudioClip& c) { return static_cast<double>(c.samples()); })
        .Doc("The clip's length in samples per channel.");
}

const lua::BindingRegistrar registrar{"engine.AudioClip", Bind};

}  // namespace
