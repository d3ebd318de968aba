#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"
#include "engine/tween/Easing.h"

namespace engine {

namespace {

double CheckedSeconds(double seconds, const char* what) {
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::invalid_argument(std::string("tween ") + what + " must be a finite number of seconds, 0 or more, not " +
                                    std::to_string(seconds));
    return seconds;
}

}  // namespace

Tween::Tween(std::unique_ptr<detail::TweenTrack> track, double duration, Ease ease)
    : _track(std::move(track)), _duration(CheckedSeconds(duration, "duration")), _ease(ease) {
    if (!_track) throw std::invalid_argument("a tween needs a value to animate");
}

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    CheckedSeconds(seconds, "delay");
    if (!_started) _delay = _delayLeft = seconds;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (loops < -1) throw std::invalid_argument("tween loops must be -1 (endless) or more, not " + std::to_string(loops));
    _loops = loops == 0 ? 1 : loops;
    _loopType = type;
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    _ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::SetTarget(Object& target) {
    _target = Handle<Object>(target);
    _hasTarget = true;
    return *this;
}

Tween& Tween::OnUpdate(Callback call) { return Set(_onUpdate, std::move(call)); }
Tween& Tween::OnStepComplete(Callback call) { return Set(_onStepComplete, std::move(call)); }
Tween& Tween::OnComplete(Callback call) { return Set(_onComplete, std::move(call)); }
Tween& Tween::OnKill(Callback call) { return Set(_onKill, std::move(call)); }

Tween& Tween::Set(Callback& slot, Callback call) {
    // An ended tween takes no callbacks: it would keep them (and what they hold) for nothing.
    if (!_killed) slot = std::move(call);
    return *this;
}

void Tween::Call(const Callback& call) {
    if (!call) return;
    // A copy, because the callback may replace itself (or end the tween, releasing the callbacks).
    const Callback keep = call;
    try {
        keep();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

bool Tween::StillRunning() {
    if (_killed) return false;
    if (TargetGone()) {
        End(false);
        return false;
    }
    return true;
}

bool Tween::StartTrack() {
    _started = true;
    try {
        _track->Start();
        return true;
    } catch (...) {
        Debug::LogException(std::current_exception());
        End(false);
        return false;
    }
}

bool Tween::WriteAt(std::int64_t loop, double t) {
    const bool backward = _loopType == LoopType::Yoyo && loop % 2 == 1;
    const double eased = Easing::Evaluate(_ease, backward ? 1 - t : t);
    const double added = _loopType == LoopType::Incremental ? static_cast<double>(loop) : 0;
    try {
        _track->Apply(eased + added);
        return true;
    } catch (...) {
        Debug::LogException(std::current_exception());
        End(false);
        return false;
    }
}

void Tween::Advance(double scaledDelta, double unscaledDelta) {
    // A paused tween ends with its target too.
    if (!StillRunning() || !_playing) return;
    double dt = _ignoreTimeScale ? unscaledDelta : scaledDelta;
    if (!(dt > 0)) dt = 0;
    if (_delayLeft > 0) {
        if (dt < _delayLeft) {
            _delayLeft -= dt;
            return;
        }
        dt -= _delayLeft;
        _delayLeft = 0;
    }
    if (!_started && !StartTrack()) return;
    Step(dt);
}

void Tween::Step(double seconds) {
    const bool endless = _loops < 0;
    std::int64_t ended = 0;  // loops that end in this step
    bool finished = false;
    if (_duration <= 0) {
        // Every loop takes no time: a step ends all of them, or one when they are endless.
        ended = endless ? 1 : std::max<std::int64_t>(0, _loops - _completedLoops);
        finished = !endless;
        _loopPosition = 0;
    } else {
        const double position = _loopPosition + seconds;
        // Bounded before the conversion: a tiny duration must not overflow the count.
        const auto whole = static_cast<std::int64_t>(std::min(std::floor(position / _duration), 1e15));
        if (!endless && _completedLoops + whole >= _loops) {
            // Fewer loops may have been set after some had been played.
            ended = std::max<std::int64_t>(0, _loops - _completedLoops);
            finished = true;
            _loopPosition = 0;
        } else {
            ended = whole;
            _loopPosition = std::max(0.0, position - static_cast<double>(whole) * _duration);
        }
    }
    _completedLoops = finished ? _loops : _completedLoops + ended;

    const bool wrote = finished || _duration <= 0 ? WriteAt(_completedLoops - 1, 1.0)
                                                  : WriteAt(_completedLoops, _loopPosition / _duration);
    if (!wrote || !StillRunning()) return;
    Call(_onUpdate);
    for (std::int64_t i = 0; i < ended; ++i) {
        if (!StillRunning()) return;
        Call(_onStepComplete);
    }
    if (!StillRunning() || !finished) return;
    _finished = true;
    Call(_onComplete);
    if (StillRunning()) Kill();
}

void Tween::Kill(bool complete) {
    if (!StillRunning()) return;
    if (complete && !_finished && _loops >= 0) {
        if (!_started && !StartTrack()) return;
        _delayLeft = 0;
        _completedLoops = _loops;
        _loopPosition = 0;
        if (!WriteAt(_loops - 1, 1.0) || !StillRunning()) return;
        _finished = true;
        Call(_onComplete);
        // The completion callback may have ended the tween itself (calling OnKill then).
        if (!StillRunning()) return;
    }
    End(true);
}

void Tween::End(bool notify) {
    _killed = true;
    if (notify) Call(_onKill);
    // What the callbacks hold (script functions among them) goes with the tween's end, not with the
    // last reference to the tween.
    _onUpdate = _onStepComplete = _onComplete = _onKill = nullptr;
}

}  // namespace engine
