// Cost of drawing a busy full-HD hall screen on one core: a full-screen textured background, 200
// textured images with soft edges (a grid of game icons, the sprites of one 512 x 512 atlas, tinted),
// and one masked area (a rounded panel whose scrolling list is cut to its shape), with the meshes kept
// from frame to frame (BM_HallFrame) and rebuilt every frame (BM_HallFrameRebuildingMeshes). Against a
// plain copy of a frame of the same size (BM_CopyFrame): the least any frame costs. The target is 60
// frames a second, 16.7 ms a frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/FrameCopy.h"
#include "bench/MedianTimes.h"
#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/core/RectTransform.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

engine::Texture2D& MakeTexture(engine::Engine& engine, int size, bool rounded) {
    auto& t = engine.AddAsset(std::make_unique<engine::Texture2D>(size, size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int cell = size / 4;
            const float cx = static_cast<float>(x % cell) - cell / 2.0f + 0.5f, cy = static_cast<float>(y % cell) - cell / 2.0f + 0.5f;
            const float edge = rounded ? std::clamp(cell / 2.0f - std::sqrt(cx * cx + cy * cy), 0.0f, 1.0f) : 1.0f;
            t.SetPixel(x, y, {static_cast<float>(x) / size, static_cast<float>(y) / size, 0.5f, edge});
        }
    t.Apply();
    return t;
}

engine::GameObject& Place(engine::GameObject& parent, const char* name, float x, float y, float w, float h) {
    engine::GameObject& go = engine::GameObject::CreateUI(name, &parent.transform());
    auto& rt = static_cast<engine::RectTransform&>(go.transform());
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition({x, y});
    rt.SetSizeDelta({w, h});
    return go;
}

struct Hall {
    engine::Engine engine;
    std::vector<engine::Image*> images;

    Hall() {
        engine::Screen::SetResolution(kWidth, kHeight);
        engine::GameObject& canvas = engine::GameObject::CreateUI("Canvas_UI");
        canvas.AddComponent<engine::Canvas>();
        Place(canvas, "Background", 0, 0, kWidth, kHeight)
            .AddComponent<engine::RawImage>()
            .SetTexture(&MakeTexture(engine, 256, false));
        engine::Texture2D& atlas = MakeTexture(engine, 512, true);
        std::vector<engine::Sprite*> sprites;
        for (int i = 0; i < 16; ++i)
            sprites.push_back(&engine.AddAsset(std::make_unique<engine::Sprite>(
                atlas, engine::Rect{static_cast<float>(i % 4) * 128, static_cast<float>(i / 4) * 128, 128, 128},
                engine::Vector2{0.5f, 0.5f}, "icon")));
        // 180 icons of 120 x 120 on the screen, 20 more in the masked list.
        for (int i = 0; i < 180; ++i) {
            auto& image = Place(canvas, "Icon", 40.0f + static_cast<float>(i % 15) * 124, 40.0f + static_cast<float>(i / 15) * 84,
                                120, 120)
                              .AddComponent<engine::Image>();
            image.SetSprite(sprites[static_cast<std::size_t>(i) % sprites.size()]);
            image.color = {1, 1, 1, i % 3 == 0 ? 0.8f : 1.0f};
            images.push_back(&image);
        }
        engine::GameObject& panel = Place(canvas, "Panel", 560, 240, 800, 600);
        auto& shape = panel.AddComponent<engine::Image>();
        shape.SetSprite(sprites[0]);  // a disc: the list is cut round
        panel.AddComponent<engine::Mask>().showMaskGraphic = true;
        for (int i = 0; i < 20; ++i) {
            auto& image = Place(panel, "Row", static_cast<float>(i % 4) * 210 - 20, static_cast<float>(i / 4) * 130 - 20, 200, 120)
                              .AddComponent<engine::Image>();
            image.SetSprite(sprites[static_cast<std::size_t>(i + 3) % sprites.size()]);
            images.push_back(&image);
        }
        engine::FrameRenderer::Of(engine).DrawScreen();  // meshes and the textures' drawn copies made once
    }
};

void BM_HallFrame(benchmark::State& state) {
    Hall hall;
    for (auto _ : state) benchmark::DoNotOptimize(engine::FrameRenderer::Of(hall.engine).DrawScreen().data());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_HallFrameRebuildingMeshes(benchmark::State& state) {
    Hall hall;
    for (auto _ : state) {
        for (engine::Image* image : hall.images) image->SetVerticesDirty();
        benchmark::DoNotOptimize(engine::FrameRenderer::Of(hall.engine).DrawScreen().data());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_CopyFrame(benchmark::State& state) { bench::CopyFrame(state, kWidth, kHeight); }

}  // namespace

BENCHMARK(BM_HallFrame)->Repetitions(5);
BENCHMARK(BM_HallFrameRebuildingMeshes)->Repetitions(5);
BENCHMARK(BM_CopyFrame)->Repetitions(5);

int main(int argc, char** argv) {
    engine::Debug::SetEcho(false);
    const auto times = bench::RunForMedians(argc, argv);
    if (!times) return 1;
    const double frame = times->Seconds("BM_HallFrame");
    std::printf("hall frame %.2f ms (%.0f frames a second), %.1f times a frame copy\n", frame * 1e3,
                frame > 0 ? 1 / frame : 0.0, times->Ratio("BM_HallFrame", "BM_CopyFrame"));
    return 0;
}
