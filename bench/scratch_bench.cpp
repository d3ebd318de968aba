// One frame of a scratch-card stroke on a 512 x 512 mask: the pointer moves 6 pixels, the card erases
// the brush along the segment, tests its corner regions and hands the changed part of the mask to the
// renderer (drawnPixels, what a draw would take). Against handing over the whole mask each frame (the
// cost of an upload that does not know what changed). Wall clock, medians over many frames. The goal:
// a stroke frame under 1 ms.
//
//   scratch_bench [frames]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/image/Texture2D.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "ui/GuaGuaLe.h"

namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "rect": true, "components": [{"type": "Canvas"}], "children": [
    {"name": "Cover", "rect": {"sizeDelta": [512, 512]}, "components": [
      {"type": "RawImage", "fields": {"material": {"name": "ScratchCover", "shader": "UI/AlphaMask"}}},
      {"type": "GuaGuaLe", "fields": {"_image": {"ref": "Canvas/Cover", "component": "RawImage"}}}]}]}]})";

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(50, std::atoi(argv[1])) : 2000;
    engine::Debug::SetEcho(false);
    engine::Engine engine;
    engine::Screen::SetResolution(800, 800);
    engine::SceneLoader::LoadSceneFromText(kScene, "scratch.json");
    GuaGuaLe& card = *engine.Find("Cover")->GetComponent<GuaGuaLe>();
    card.SetTexture(&engine.AddAsset(std::make_unique<engine::Texture2D>(512, 512)));
    engine::HeadlessRunner runner(engine);
    runner.RunFrame();
    // The card is opened by corner regions only: strokes through the middle band go on for ever.
    auto point = [](int i) {
        const double t = i * 6.0;
        const double x = 400 + 120 * std::sin(t / 200.0), y = 400 + 120 * std::cos(t / 330.0);
        return engine::Vector2{static_cast<float>(x), static_cast<float>(y)};
    };
    auto& input = engine::InputState::Of(engine);
    input.QueuePointerPosition(point(0));
    runner.RunFrame();
    engine::PointerEventData press;
    press.position = point(0);
    card.OnPointerDown(press);
    std::vector<double> stroke, whole;
    for (int i = 1; i <= frames; ++i) {
        input.QueuePointerPosition(point(i));
        const auto t0 = std::chrono::steady_clock::now();
        runner.RunFrame();
        (void)card.mask()->drawnPixels();
        const auto t1 = std::chrono::steady_clock::now();
        stroke.push_back(std::chrono::duration<double>(t1 - t0).count());
        // The same hand-over, whole: every pixel marked as written.
        if (i % 10 == 0) {
            std::vector<std::uint8_t> raw = card.mask()->GetRawTextureData();
            const auto t2 = std::chrono::steady_clock::now();
            card.mask()->LoadRawTextureData(std::move(raw));
            card.mask()->Apply();
            (void)card.mask()->drawnPixels();
            whole.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t2).count());
        }
    }
    if (card.isOpened()) std::printf("(the card opened during the run)\n");
    int erased = 0;
    for (const engine::Color& c : card.mask()->GetPixels()) erased += c.a < 0.99f;
    if (!card.isMove() || erased == 0) {
        std::fprintf(stderr, "the stroke erased nothing: the benchmark measures no work\n");
        return 1;
    }
    std::printf("pixels erased by the stroke: %d\n", erased);
    const double s = Median(stroke), w = Median(whole);
    std::printf("scratch stroke frame, 512x512 mask: %.3f ms median (goal < 1 ms)\n", s * 1e3);
    std::printf("whole-mask hand-over alone:          %.3f ms median\n", w * 1e3);
    std::printf("ratio stroke frame / whole hand-over: %.3f\n", s / w);
    return 0;
}
