#include "app/StartSplashView.h"

#include <cmath>

#include "engine/core/CloneMap.h"
#include "app/Game.h"
#include "app/GameManager.h"
#include "app/NotificationConst.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "media/FileUtility.h"
#include "engine/core/ComponentRegistry.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<StartSplashView>(
    &StartSplashView::ReadFields, [](const StartSplashView& from, StartSplashView& to, const engine::CloneMap& map) {
        to._progressSlider = map.Map(from._progressSlider);
        to._percentText = map.Map(from._percentText);
        to._versionText = map.Map(from._versionText);
        to._tipText = map.Map(from._tipText);
        to._blockBtn = map.Map(from._blockBtn);
        to.bUpdateFailed = from.bUpdateFailed;
    });
}  // namespace

using Thistlecombe::GameManager;
using Thistlecombe::NotificationConst;

namespace {

GameManager* Controller() {
    Game* game = Game::Instance();
    return game ? game->services().Get<GameManager>() : nullptr;
}

}  // namespace

void StartSplashView::ReadFields(StartSplashView& view, engine::FieldReader& fields) {
    fields.ReadRef("_progressSlider", view._progressSlider);
    fields.ReadRef("_percentText", view._percentText);
    fields.ReadRef("_versionText", view._versionText);
    fields.ReadRef("_tipText", view._tipText);
    fields.ReadRef("_blockBtn", view._blockBtn);
}

void StartSplashView::Start() {
    const engine::Handle<StartSplashView> self(this);
    if (_blockBtn)
        _blockBtn->onClick->AddListener([self] {
            if (self) self->OnBlockBtnClick();
        });
    if (auto* controller = Controller()) {
        controller->updateState = [self](const std::string& state, const std::string& desc, std::int64_t cur,
                                         std::int64_t total) {
            if (self) self->OnUpdateState(state, desc, cur, total);
        };
    }
    SetText(_versionText, FileUtility::LoadTextFromResources("version").value_or(""));
    if (_progressSlider) {
        _progressSlider->gameObject().SetActive(false);
        _progressSlider->SetValue(0);
    }
    SetText(_percentText, "");
}

void StartSplashView::SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void StartSplashView::OnUpdateState(const std::string& state, const std::string& desc, std::int64_t curSize,
                                    std::int64_t totalSize) {
    SetText(_tipText, desc);
    if (state == NotificationConst::UPDATE_EXTRACT || state == NotificationConst::UPDATE_PROGRESS) {
        float p = static_cast<float>(curSize) / static_cast<float>(totalSize);
        // Nothing to show yet (no total): an empty bar rather than a number that is none.
        if (!std::isfinite(p)) p = 0;
        if (_progressSlider) _progressSlider->SetValue(p);
        SetText(_percentText, std::to_string(static_cast<long long>(std::floor(p * 100.0f))) + "%");
    } else if (state == NotificationConst::UPDATE_DOWNLOAD) {
        if (_progressSlider) {
            _progressSlider->SetValue(0);
            _progressSlider->gameObject().SetActive(true);
        }
        SetText(_percentText, "");
    } else if (state == NotificationConst::UPDATE_FINISHED) {
        if (_progressSlider) _progressSlider->SetValue(1);
        SetText(_percentText, "100%");
    } else if (state == NotificationConst::UPDATE_FAILED) {
        bUpdateFailed = true;
    }
}

void StartSplashView::OnBlockBtnClick() {
    if (!bUpdateFailed) return;
    bUpdateFailed = false;
    SetText(_tipText, "<color=red>正在尝试重新检测资源...</color>");
    StartRoutine(Retry());
}

engine::Routine StartSplashView::Retry() {
    co_await engine::Seconds{2.0};
    if (auto* controller = Controller()) controller->CheckExtractResource();
}
