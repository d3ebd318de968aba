#pragma once
// Calls a callback only when it is set: SafeCall(callback, args...) does nothing for an empty one.

#include <functional>
#include <utility>

class ActionExtensions {
public:
    ActionExtensions() = delete;

    static void SafeCall(const std::function<void()>& action) {
        if (action) action();
    }
    template <class A>
    static void SafeCall(const std::function<void(A)>& action, A arg) {
        if (action) action(std::forward<A>(arg));
    }
    template <class A, class B>
    static void SafeCall(const std::function<void(A, B)>& action, A arg1, B arg2) {
        if (action) action(std::forward<A>(arg1), std::forward<B>(arg2));
    }
};
