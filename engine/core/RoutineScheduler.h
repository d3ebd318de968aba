#pragma once
// Runs the started routines of one engine: resumes each when its wait is over, in start order, in the
// routine phase of the frame (end-of-frame waits in the end-of-frame phase), and stops them. Each phase
// visits the routines that were started before it began, each once, so a routine started or resumed
// in a phase waits for the next one. Main thread only.

#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Engine;

class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : _engine(engine) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts `routine` owned by `owner` and runs it up to its first wait. A `nested` routine is awaited
    // by the routine that started it, which receives its exception; any other one's exception goes to
    // the engine log.
    std::shared_ptr<detail::RoutineState> Start(Behaviour& owner, Routine routine, bool nested = false);
    // Ends the routine (and a nested routine it waits on), destroying its frame. A routine that stops
    // itself ends as soon as it next suspends.
    void Stop(detail::RoutineState& state);
    // Stops the routines of `owner`; costs as much as the owner has routines, not as all routines.
    void StopOwnedBy(Behaviour& owner);
    void StopAll();

    // Resumes the routines whose wait ended, except end-of-frame waits.
    void RunFramePhase();
    // Resumes the routines waiting for the end of the frame.
    void RunEndOfFramePhase();

    std::size_t ActiveCount() const;

    // Records the wait a routine of this scheduler begins (see detail::BeginWait).
    void BeginWait(detail::RoutineState& state, detail::WaitKind kind, double seconds);

private:
    bool IsWaitOver(const detail::RoutineState& state) const;
    void Resume(const std::shared_ptr<detail::RoutineState>& state);
    void Finish(detail::RoutineState& state);
    void Compact();

    Engine& _engine;
    // In start order. Finished routines are dropped after each phase.
    std::vector<std::shared_ptr<detail::RoutineState>> _routines;
    std::uint64_t _nextId = 1;
    int _iterating = 0;
};

}  // namespace engine
