// expect: its writes would be lost
// Binding a method that returns a non-const reference to a plain host class must not compile: the
// script would be handed a copy and its writes to it would be lost.

#include "runtime/Binder.h"

namespace {

struct Settings {
    int volume = 0;
};

class Mixer {
public:
    Settings& settings() { return _settings; }

private:
    Settings _settings;
};

}  // namespace

void BindMixer(lua::Binder& b) {
    b.Class<Settings>("Settings").Field("volume", &Settings::volume);
    b.Class<Mixer>("Mixer").Method("settings", &Mixer::settings);
}
