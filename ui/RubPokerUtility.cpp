#include "ui/RubPokerUtility.h"

#include <cmath>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/CloneMap.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace {
const bool registered =
    engine::ComponentRegistry::Register<RubPokerUtility>(&RubPokerUtility::ReadFields, &RubPokerUtility::CopyFields);

constexpr double kDoubleTap = static_cast<double>(0.35f);  // seconds between presses, as a float widens
constexpr float kTurnAt = 0.95f;
constexpr float kChooseDistance = 5;  // pixels before a direction is chosen
}  // namespace

RubPokerUtility::~RubPokerUtility() = default;

void RubPokerUtility::ReadFields(RubPokerUtility& rub, engine::FieldReader& fields) {
    (void)registered;
    fields.ReadRef("animatorShangXia", rub.animatorShangXia);
    fields.ReadRef("animatorZuoYou", rub.animatorZuoYou);
    fields.ReadRef("shangXia", rub.shangXia);
    fields.ReadRef("zuoYou", rub.zuoYou);
    fields.ReadRef("matFore", rub._foreGraphic);
    fields.ReadRef("matBack", rub._backGraphic);
    fields.ReadRef("matBaiBan", rub._baiBanGraphic);
}

void RubPokerUtility::CopyFields(const RubPokerUtility& from, RubPokerUtility& to, const engine::CloneMap& map) {
    to.animatorShangXia = map.Map(from.animatorShangXia);
    to.animatorZuoYou = map.Map(from.animatorZuoYou);
    to.shangXia = map.Map(from.shangXia);
    to.zuoYou = map.Map(from.zuoYou);
    to._foreGraphic = map.Map(from._foreGraphic);
    to._backGraphic = map.Map(from._backGraphic);
    to._baiBanGraphic = map.Map(from._baiBanGraphic);
    // A material taken from a named graphic is taken again from the clone's graphic when the clone
    // wakes (a graphic's own material is copied with it); any other is shared.
    const auto material = [](const engine::Handle<engine::Material>& m, const engine::Handle<engine::Graphic>& g) {
        const engine::Graphic* graphic = g.TryGet();
        return graphic && graphic->material() == m.TryGet() ? engine::Handle<engine::Material>() : m;
    };
    to.matFore = material(from.matFore, from._foreGraphic);
    to.matBack = material(from.matBack, from._backGraphic);
    to.matBaiBan = material(from.matBaiBan, from._baiBanGraphic);
}

void RubPokerUtility::Awake() {
    // The material of each named graphic; a graphic drawn with the default material gets one of its
    // own, so that setting a texture or a colour on it reaches only that graphic.
    const auto take = [this](engine::Handle<engine::Material>& material, const engine::Handle<engine::Graphic>& graphic,
                             const char* name) {
        engine::Graphic* g = graphic.TryGet();
        if (material || !g) return;
        if (!g->material()) g->SetMaterial(&engine().AddAsset(std::make_unique<engine::Material>(name)));
        material = engine::Handle<engine::Material>(g->material());
    };
    take(matFore, _foreGraphic, "PokerFore");
    take(matBack, _backGraphic, "PokerBack");
    take(matBaiBan, _baiBanGraphic, "PokerBaiBan");
}

void RubPokerUtility::OnDestroy() {
    if (engine::Texture2D* old = _faceCopy.TryGet()) engine().Destroy(*old);
}

void RubPokerUtility::SetConfirmShangXia(bool value) {
    confirmShangXia = value;
    if (engine::GameObject* view = shangXia.TryGet()) view->SetActive(value);
}

void RubPokerUtility::SetConfirmZuoYou(bool value) {
    confirmZuoYou = value;
    if (engine::GameObject* view = zuoYou.TryGet()) view->SetActive(value);
}

void RubPokerUtility::ForBoth(const std::function<void(engine::Animator&)>& action) {
    for (auto* handle : {&animatorShangXia, &animatorZuoYou})
        if (engine::Animator* a = handle->TryGet()) action(*a);
}

void RubPokerUtility::SetOverlayAlpha(float alpha) {
    if (engine::Material* m = matBaiBan.TryGet()) m->SetColor("_Color", engine::Color{1, 1, 1, alpha});
}

void RubPokerUtility::StopReveal() {
    if (!_sequence.IsDone()) StopRoutine(_sequence);
    _sequence = {};
}

void RubPokerUtility::ReadyToRub(engine::Sprite* sprite, Callback callback) {
    // A reveal still under way ends here, without its end step: this one takes its place.
    StopReveal();
    if (sprite) {
        engine::Texture2D* source = sprite->texture();
        const engine::Rect& r = sprite->rect();
        const int width = static_cast<int>(r.width), height = static_cast<int>(r.height);
        const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
        if (!source) {
            engine::Debug::LogError("RubPokerUtility.ReadyToRub: the sprite's texture is gone; the face stays as it was");
        } else if (width < 1 || height < 1) {
            engine::Debug::LogError("RubPokerUtility.ReadyToRub: the sprite's rectangle is under a pixel; the face stays as it was");
        } else {
            auto copy = std::make_unique<engine::Texture2D>(width, height, source->format(), "PokerFace");
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) copy->SetPixel(x, y, source->GetPixel(x0 + x, y0 + y));
            copy->Apply();
            engine::Texture2D& made = engine().AddAsset(std::move(copy));
            if (engine::Texture2D* old = _faceCopy.TryGet()) engine().Destroy(*old);
            _faceCopy = engine::Handle<engine::Texture2D>(made);
            if (engine::Material* m = matFore.TryGet()) m->SetMainTexture(&made);
        }
    }
    _callback = std::move(callback);
    _ended = false;
    beginSlider = false;
    isTurned = false;
    SetOverlayAlpha(1);
    mouseTime1 = 0;
    gameObject().SetActive(true);
    SetConfirmShangXia(true);
    SetConfirmZuoYou(false);
    firstDown = true;
    ForBoth([](engine::Animator& a) { a.SetSpeed(0); });
}

void RubPokerUtility::OnQuickQuit() {
    StopReveal();
    beginSlider = false;
    isTurned = true;
    confirmShangXia = false;
    confirmZuoYou = false;
    OnRubOneEnd();
}

void RubPokerUtility::Hide() { gameObject().SetActive(false); }

void RubPokerUtility::SetPokerBack(engine::Texture2D* tex) {
    if (engine::Material* m = matBack.TryGet()) m->SetMainTexture(tex);
}

void RubPokerUtility::Update() {
    if (isTurned) return;
    const engine::Vector2 pointer = engine::Input::mousePosition();
    const engine::Vector3 p{pointer.x, pointer.y, 0};
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const bool held = engine::Input::GetMouseButton(0);
    if (firstDown && held) firstMousePosition = p;
    if (engine::Input::GetMouseButtonDown(0)) {
        firstDown = false;
        const double now = engine::Time::realtimeSinceStartup();
        if (now - mouseTime1 < kDoubleTap) {
            beginSlider = false;
            isTurned = true;
            confirmShangXia = false;
            confirmZuoYou = false;
            _sequence = StartRoutine(DoubleTapSequence());
            return;
        }
        mouseTime1 = now;
    }
    if (!held) {
        if (beginSlider) {
            beginSlider = false;
            // The card sinks back from where it is.
            ForBoth([](engine::Animator& a) {
                a.SetFloat("Speed", -3);
                a.SetSpeed(1);
                a.Play("Rub");
            });
            confirmShangXia = false;
            confirmZuoYou = false;
        }
        firstDown = true;
        return;
    }
    if (confirmShangXia || confirmZuoYou) {
        if (!beginSlider) {
            ForBoth([](engine::Animator& a) { a.SetSpeed(0); });
            const float across = p.x / w;
            if (!(leftRate < across && across < rightRate)) return;
            beginSlider = true;
        }
        const float t = confirmShangXia ? (p.y - firstMousePosition.y) / h / 0.6f
                                        : (firstMousePosition.x - p.x) / w * 2;
        engine::Animator* animator = (confirmShangXia ? animatorShangXia : animatorZuoYou).TryGet();
        if (animator) animator->Play("Rub", t);
        if (t >= kTurnAt) {
            if (animator) {
                animator->SetSpeed(1);
                animator->Play("Turn");
            }
            beginSlider = false;
            isTurned = true;
            _sequence = StartRoutine(RubEnd());
        }
        return;
    }
    const float dx = p.x - firstMousePosition.x, dy = p.y - firstMousePosition.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length < kChooseDistance) return;
    // The angle between the drag and the leftward direction (-1, 0).
    const float angle = std::acos(std::clamp(-dx / length, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
    const bool leftRight = dx <= 0 && angle < 45;
    SetConfirmShangXia(!leftRight);
    SetConfirmZuoYou(leftRight);
}

engine::Routine RubPokerUtility::DoubleTapSequence() {
    ForBoth([](engine::Animator& a) {
        a.SetSpeed(1);
        a.Play("Idle");
    });
    co_await engine::Seconds{0.05};
    ForBoth([](engine::Animator& a) {
        a.SetFloat("Speed", 1);
        a.Play("Rub");
    });
    co_await engine::Seconds{0.333};
    ForBoth([](engine::Animator& a) { a.Play("Turn"); });
    co_await engine::Seconds{0.333};
    co_await RubEnd();
}

engine::Routine RubPokerUtility::RubEnd() {
    co_await engine::Seconds{0.333};
    float alpha = 1;
    for (int i = 0; i < 20; ++i) {
        alpha -= 1.0f / 20;
        SetOverlayAlpha(alpha);
        co_await engine::Seconds{0.5 / 20};
    }
    SetOverlayAlpha(0);
    co_await engine::Seconds{0.3};
    OnRubOneEnd();
}

void RubPokerUtility::OnRubOneEnd() {
    if (_ended) return;
    _ended = true;
    ForBoth([](engine::Animator& a) {
        a.SetSpeed(1);
        a.Play("Idle");
    });
    // The callback may start the next reveal; it is called from a copy.
    Callback callback = _callback;
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}
