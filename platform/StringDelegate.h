#pragma once
// A handler taking one text that combines its subscribers: adding one keeps the others, calling it
// calls each in the order they were added, and an empty delegate has none. A copy holds the same
// subscribers, so reading a callback's event and setting it back loses nothing.

#include <functional>
#include <string>
#include <utility>
#include <vector>

class StringDelegate {
public:
    using Handler = std::function<void(const std::string&)>;

    StringDelegate() = default;
    // One subscriber; an empty function gives an empty delegate.
    StringDelegate(Handler handler) { Add(std::move(handler)); }

    // Adds a subscriber (an empty function is ignored).
    void Add(Handler handler) {
        if (handler) _handlers.push_back(std::move(handler));
    }
    StringDelegate& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    StringDelegate& operator+=(const StringDelegate& other) {
        _handlers.insert(_handlers.end(), other._handlers.begin(), other._handlers.end());
        return *this;
    }

    explicit operator bool() const { return !_handlers.empty(); }

    // Calls every subscriber with `text`. The subscribers are copied first, so that one may change the
    // event it was called from.
    void operator()(const std::string& text) const {
        const auto handlers = _handlers;
        for (const auto& h : handlers) h(text);
    }

private:
    std::vector<Handler> _handlers;
};
