#pragma once
// An operation the engine completes over several frames (a web request, an asset load). Routines can
// wait on one; wrappers such as a time limit poll isDone().

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    // 0 to 1; 1 once done.
    virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

}  // namespace engine
