#pragma once
// The card squeeze: the player reveals a playing card by dragging it open with a finger. A script
// hands over the card's face and a function to call when the reveal is over (ReadyToRub). Dragging
// upward peels the up-down view (`shangXia`), leftward the left-right view (`zuoYou`); the drag
// distance sets the "Rub" state of that view's animator by hand (manual mode, normalised time). Past
// 95 % the card plays "Turn", a white overlay (`matBaiBan`'s "_Color") fades out and the callback
// runs. A double tap turns the card at once; OnQuickQuit ends the reveal at once.
//
// The routines of a reveal (the double tap's sequence and the end sequence) belong to it: a new
// ReadyToRub or an OnQuickQuit stops them, so that the end step and its callback run at most once for
// each reveal. The face copy made for a reveal is the component's and is destroyed when the next one
// replaces it, and with the component.
//
// Scene files name the two animators and the two views, and the graphics whose materials are the
// face, the back and the overlay (a graphic without a material gets a new one when the component
// wakes):
//
//   {"type": "RubPokerUtility", "fields": {
//      "animatorShangXia": {"ref": "Poker/ShangXia", "component": "Animator"}, "shangXia": {"ref": "Poker/ShangXia"},
//      "animatorZuoYou": {"ref": "Poker/ZuoYou", "component": "Animator"}, "zuoYou": {"ref": "Poker/ZuoYou"},
//      "matFore": {"ref": "Poker/ShangXia/Face", "component": "RawImage"}, ...}}
//
// Main thread only.

#include <functional>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"
#include "engine/image/Material.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace engine {
class CloneMap;
class FieldReader;
}

class RubPokerUtility : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("RubPokerUtility")
    using Callback = std::function<void()>;
    static void ReadFields(RubPokerUtility& rub, engine::FieldReader& fields);
    // A clone has the same views, animators and materials (those inside the cloned tree are the
    // clone's), no reveal and no callback: it waits for its own ReadyToRub.
    static void CopyFields(const RubPokerUtility& from, RubPokerUtility& to, const engine::CloneMap& map);
    ~RubPokerUtility() override;

    // Fractions of the screen width between which a drag may begin (exclusive).
    static constexpr float leftRate = 0;
    static constexpr float rightRate = 1;

    engine::Handle<engine::Material> matFore, matBack, matBaiBan;
    engine::Handle<engine::Animator> animatorShangXia, animatorZuoYou;
    engine::Handle<engine::GameObject> shangXia, zuoYou;

    // Prepares and shows a new reveal: the face (none keeps the previous one) and the function called
    // when it is over (none: nothing is called).
    void ReadyToRub(engine::Sprite* sprite, Callback callback);
    // Ends the reveal at once.
    void OnQuickQuit();
    // Deactivates the component's object.
    void Hide();
    // Sets the back material's main texture.
    void SetPokerBack(engine::Texture2D* tex);

    bool ConfirmShangXia() const { return confirmShangXia; }
    // Sets the flag and shows or hides the up-down view with it.
    void SetConfirmShangXia(bool value);
    bool ConfirmZuoYou() const { return confirmZuoYou; }
    void SetConfirmZuoYou(bool value);

    bool isTurned = false;
    bool beginSlider = false;
    bool confirmShangXia = false;
    bool confirmZuoYou = false;
    bool firstDown = true;
    engine::Vector3 firstMousePosition;
    double mouseTime1 = 0;

    // The texture made from the last face given, or nullptr.
    engine::Texture2D* faceCopy() const { return _faceCopy.TryGet(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine DoubleTapSequence();
    engine::Routine RubEnd();
    // The end step: both animators back to "Idle", then the callback; once a reveal.
    void OnRubOneEnd();
    void StopReveal();
    void ForBoth(const std::function<void(engine::Animator&)>& action);
    void SetOverlayAlpha(float alpha);

    Callback _callback;
    engine::RoutineRef _sequence;  // the running reveal's routine, with the end sequence inside it
    bool _ended = false;           // the end step of this reveal has run
    engine::Handle<engine::Texture2D> _faceCopy;
    // The graphics the scene named for the three materials, taken when the component wakes.
    engine::Handle<engine::Graphic> _foreGraphic, _backGraphic, _baiBanGraphic;
};
