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
        .Property("channels", &AudioClip::channels)
        .Property("frequency", &AudioClip::frequency)
        .Property("samples", [](const AudioClip& c) { return static_cast<double>(c.samples()); });
}

const lua::BindingRegistrar registrar{"engine.AudioClip", Bind};

}  // namespace
