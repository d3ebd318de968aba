#pragma once
// One animation of a value from where it is when the tween starts to an end value over a duration,
// shaped by an easing curve, after an optional delay, with loops and callbacks. Made by TweenManager
// (TweenManager::To, the Tweens facade, TweenShortcuts), advanced by it once a frame on game time
// (scaled by Time.timeScale) or, when asked, on unscaled time; shared with scripts as a
// std::shared_ptr.
//
//   _fade = TweenManager::Of(engine()).To<float>([this] { return _alpha; }, [this](float a) { _alpha = a; }, 0.0f, 0.2);
//   _fade->SetDelay(0.1).SetEase(engine::Ease::OutQuad).SetTarget(*this).OnComplete([this] { _hidden = true; });
//
// A tween with a target object (SetTarget; the shortcuts set it) ends, silently, when that object is
// destroyed: it writes nothing and calls nothing after that. A callback that throws goes to the engine
// log and the tween carries on; a getter or setter that throws goes to the log and ends the tween,
// without further callbacks. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/core/Handle.h"
#include "engine/tween/LoopType.h"
#include "engine/core/Object.h"
#include "engine/tween/detail/TweenTrack.h"

namespace engine {

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    // Animates `track` over `duration` seconds (0 or more, finite, else std::invalid_argument).
    Tween(std::unique_ptr<detail::TweenTrack> track, double duration, Ease ease);
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings; each returns the tween for chaining. A delay set after the tween has started is
    // ignored. Bad values (a negative or non-finite delay, loops below -1) throw std::invalid_argument.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(double seconds);
    // `loops` plays (0 is taken as 1), -1 for endless.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Unscaled time instead of game time: the tween runs on while Time.timeScale is 0.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    Tween& SetTarget(Object& target);

    // On every step, after the value is written.
    Tween& OnUpdate(Callback call);
    // After every loop ends, the last included.
    Tween& OnStepComplete(Callback call);
    // Once, when the last loop ends (never for endless loops), or when killed with completion.
    Tween& OnComplete(Callback call);
    // Once, when the tween ends in any way but the loss of its target.
    Tween& OnKill(Callback call);

    void Pause() { _playing = false; }
    void Play() { _playing = true; }
    // Ends the tween. With `complete`, a tween with a finite number of loops first jumps to its end
    // value and calls OnComplete; an endless one just ends. Harmless on an ended tween.
    void Kill(bool complete = false);

    bool IsActive() const { return !_killed; }
    bool IsPlaying() const { return !_killed && _playing; }
    bool IsComplete() const { return _finished; }
    // True once the delay is over and the start value has been read.
    bool HasStarted() const { return _started; }

    double Duration() const { return _duration; }
    double Delay() const { return _delay; }
    int Loops() const { return _loops; }
    LoopType GetLoopType() const { return _loopType; }
    Ease GetEase() const { return _ease; }
    // Seconds played since the delay ended, over all loops.
    double Elapsed() const { return static_cast<double>(_completedLoops) * _duration + _loopPosition; }
    std::int64_t CompletedLoops() const { return _completedLoops; }
    bool IsTargetOf(const Object& object) const { return _hasTarget && _target.Token() == object.lifeToken(); }

    // Advances the tween by one frame of the given times; TweenManager calls it. Does nothing when
    // paused or ended.
    void Advance(double scaledDelta, double unscaledDelta);

private:
    bool TargetGone() const { return _hasTarget && !_target.IsAlive(); }
    // Whether the tween is still running after a callback or a write; ends it quietly if its target went.
    bool StillRunning();
    bool StartTrack();
    // Plays `seconds` more of the loops.
    void Step(double seconds);
    // Writes the value at fraction `t` (0..1) of loop `loop`.
    bool WriteAt(std::int64_t loop, double t);
    void Call(const Callback& call);
    Tween& Set(Callback& slot, Callback call);
    // Marks the tween ended, calling OnKill when `notify`, and lets go of the callbacks.
    void End(bool notify);

    std::unique_ptr<detail::TweenTrack> _track;
    double _duration;
    double _delay = 0;
    double _delayLeft = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease;
    bool _ignoreTimeScale = false;
    bool _hasTarget = false;
    Handle<Object> _target;

    bool _playing = true;
    bool _started = false;
    bool _finished = false;
    bool _killed = false;
    std::int64_t _completedLoops = 0;
    double _loopPosition = 0;  // seconds into the current loop

    Callback _onUpdate, _onStepComplete, _onComplete, _onKill;
};

}  // namespace engine
