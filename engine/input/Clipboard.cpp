#include "engine/input/Clipboard.h"

#include <utility>

namespace engine {

namespace {

struct State {
    Clipboard::Backend backend;
    std::string text;  // without a backend
};

State& Shared() {
    static State state;
    return state;
}

}  // namespace

std::string Clipboard::GetText() {
    State& s = Shared();
    return s.backend.get ? s.backend.get() : s.text;
}

void Clipboard::SetText(const std::string& text) {
    State& s = Shared();
    if (s.backend.set) s.backend.set(text);
    else s.text = text;
}

void Clipboard::SetBackend(Backend backend) {
    State& s = Shared();
    s.backend = backend.get && backend.set ? std::move(backend) : Backend{};
}

}  // namespace engine
