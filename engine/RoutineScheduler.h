#pragma once
// Runs the started routines of one engine: resumes each when its wait is over, in start order, in the
// routine phase of the frame (end-of-frame waits in the end-of-frame phase), and stops them.

#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Engine;

class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : _engine(engine) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts `routine` owned by `owner` and runs it up to its first wait.
    std::shared_ptr<detail::RoutineState> Start(Behaviour& owner, Routine routine);
    // Ends the routine (and a nested routine it waits on), destroying its frame. A routine that stops
    // itself ends as soon as it next suspends.
    void Stop(detail::RoutineState& state);
    void StopOwnedBy(const Behaviour& owner);
    void StopAll();

    // Resumes the routines whose wait ended, except end-of-frame waits.
    void RunFramePhase();
    // Resumes the routines waiting for the end of the frame.
    void RunEndOfFramePhase();

    std::size_t ActiveCount() const;
    bool InEndOfFramePhase() const { return _inEndPhase; }

private:
    bool IsWaitOver(const detail::RoutineState& state) const;
    void Resume(const std::shared_ptr<detail::RoutineState>& state);
    void Finish(detail::RoutineState& state);
    void Compact();

    Engine& _engine;
    std::vector<std::shared_ptr<detail::RoutineState>> _routines;
    std::uint64_t _nextId = 1;
    bool _inEndPhase = false;
    int _iterating = 0;
};

}  // namespace engine
