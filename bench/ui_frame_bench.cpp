// The frame the UI work is judged by: a full-HD busy hall screen drawn by the software rasterizer on
// one core. On a full-screen background: 200 images (140 game icons of one 512 x 512 atlas with soft
// edges, 60 sliced frames: 30 buttons on the screen and the 30 rows of a list), 50 labels of mixed
// Chinese and Latin text with colour markup (the buttons' captions, the list rows' titles), and one
// masked scroll-view-like area: a RectMask2D viewport over a content column (VerticalLayoutGroup)
// of the 30 rows, scrolled part way, so that most rows are cut away.
//
// BM_UiFrame draws the screen with the meshes kept from frame to frame (the steady state of a screen
// that does not change: the renderer finds nothing changed and draws nothing); BM_UiFrameOneIconMoves
// moves one icon every frame (the rows it covers are drawn again); BM_UiFrameWhole draws every frame
// whole (damage tracking off), what any change of the whole screen costs; BM_UiFrameNoText is that
// with the labels disabled; BM_UiFrameWithLayoutPass adds the frame's layout pass (which finds nothing
// to do) to the whole drawing; BM_Images100, BM_Images1000 and BM_Images5000 draw that many 48 x 48
// icons over the background, whole, to show how the cost grows with what is on the screen;
// BM_CopyFrame is a plain copy of a frame of the same size, the least any frame costs. The target is
// 60 frames a second (16.7 ms a frame). `ui_frame_bench --frame=hall.png` writes the screen measured
// and does nothing else.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/FrameCopy.h"
#include "bench/MedianTimes.h"
#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/image/PngWriter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/core/RectTransform.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/image/Texture2D.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kIcons = 140, kButtons = 30, kRows = 30;
constexpr int kButtonCaptions = 20;  // with the 30 rows' titles, 50 labels

// A texture of 4 x 4 cells, each a disc with a soft edge when `rounded`.
engine::Texture2D& AtlasTexture(engine::Engine& engine, int size, bool rounded) {
    auto& t = engine.AddAsset(std::make_unique<engine::Texture2D>(size, size));
    const int cell = size / 4;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float cx = static_cast<float>(x % cell) - cell / 2.0f + 0.5f;
            const float cy = static_cast<float>(y % cell) - cell / 2.0f + 0.5f;
            const float edge = rounded ? std::clamp(cell / 2.0f - std::sqrt(cx * cx + cy * cy), 0.0f, 1.0f) : 1.0f;
            t.SetPixel(x, y, {static_cast<float>(x) / size, static_cast<float>(y) / size, 0.5f, edge});
        }
    t.Apply();
    return t;
}

// A 48 x 48 frame: a 12-pixel border with a soft outer edge around a translucent middle.
engine::Sprite& FrameSprite(engine::Engine& engine) {
    auto& t = engine.AddAsset(std::make_unique<engine::Texture2D>(48, 48));
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const int inset = std::min(std::min(x, 47 - x), std::min(y, 47 - y));
            const float alpha = inset < 2 ? 0.5f : inset < 12 ? 1.0f : 0.6f;
            t.SetPixel(x, y, {0.9f, 0.7f - inset * 0.02f, 0.3f, alpha});
        }
    t.Apply();
    return engine.AddAsset(std::make_unique<engine::Sprite>(t, engine::Rect{0, 0, 48, 48}, engine::Vector2{0.5f, 0.5f},
                                                             "frame", engine::Vector4{12, 12, 12, 12}));
}

engine::RectTransform& Rect(engine::GameObject& go) { return static_cast<engine::RectTransform&>(go.transform()); }

// A child placed by its lower-left corner from the parent's lower-left corner.
engine::GameObject& Place(engine::GameObject& parent, const std::string& name, float x, float y, float w, float h) {
    engine::GameObject& go = engine::GameObject::CreateUI(name, &parent.transform());
    auto& rt = Rect(go);
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition({x, y});
    rt.SetSizeDelta({w, h});
    return go;
}

engine::Text& Caption(engine::GameObject& on, const std::string& text, int size, engine::TextAnchor alignment) {
    engine::GameObject& go = engine::GameObject::CreateUI("Caption", &on.transform());
    auto& rt = Rect(go);
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetSizeDelta({-24, -12});
    auto& label = go.AddComponent<engine::Text>();
    label.text = text;
    label.SetFontSize(size);
    label.alignment = alignment;
    return label;
}

struct Hall {
    engine::Engine engine;
    std::vector<engine::Text*> labels;
    std::vector<engine::Image*> icons;
    int images = 0;

    // `extraIcons`, when not 0, puts that many 48 x 48 icons over the background in place of the hall's
    // own images.
    explicit Hall(bool withText, int extraIcons = 0) {
        engine::Screen::SetResolution(kWidth, kHeight);
        engine::GameObject& canvas = engine::GameObject::CreateUI("Canvas_UI");
        canvas.AddComponent<engine::Canvas>();
        Place(canvas, "Background", 0, 0, kWidth, kHeight)
            .AddComponent<engine::RawImage>()
            .SetTexture(&AtlasTexture(engine, 256, false));
        engine::Texture2D& atlas = AtlasTexture(engine, 512, true);
        std::vector<engine::Sprite*> icons;
        for (int i = 0; i < 16; ++i)
            icons.push_back(&engine.AddAsset(std::make_unique<engine::Sprite>(
                atlas, engine::Rect{static_cast<float>(i % 4) * 128, static_cast<float>(i / 4) * 128, 128, 128},
                engine::Vector2{0.5f, 0.5f}, "icon")));
        engine::Sprite& frame = FrameSprite(engine);
        if (extraIcons > 0) {
            for (int i = 0; i < extraIcons; ++i) {
                // A grid that wraps over the screen again and again, each pass shifted a little.
                const int column = i % 38, row = (i / 38) % 21, pass = i / (38 * 21);
                auto& image = Place(canvas, "Icon", 8.0f + column * 50 + pass * 7, 10.0f + row * 50 + pass * 5, 48, 48)
                                  .AddComponent<engine::Image>();
                image.SetSprite(icons[static_cast<std::size_t>(i) % icons.size()]);
                ++images;
            }
            engine::LayoutRebuilder::Of(engine).Rebuild();
            engine::FrameRenderer::Of(engine).DrawScreen();
            return;
        }

        // The game icons: 10 rows of 14 on the left two thirds, overlapping a little.
        for (int i = 0; i < kIcons; ++i) {
            auto& image = Place(canvas, "Icon", 30.0f + static_cast<float>(i % 14) * 80, 60.0f + static_cast<float>(i / 14) * 96,
                                96, 96)
                              .AddComponent<engine::Image>();
            image.SetSprite(icons[static_cast<std::size_t>(i) % icons.size()]);
            image.color = {1, 1, 1, i % 3 == 0 ? 0.8f : 1.0f};
            this->icons.push_back(&image);
            ++images;
        }
        // The buttons: a column of 15 pairs on the right, the first 20 with captions.
        static const char* const kNames[] = {"经典场", "<color=#ffcc00>VIP</color> 房间", "比赛 Match", "好友 <color=red>3</color>",
                                             "商城 Shop"};
        for (int i = 0; i < kButtons; ++i) {
            engine::GameObject& button =
                Place(canvas, "Button", 1180.0f + static_cast<float>(i % 2) * 360, 40.0f + static_cast<float>(i / 2) * 68, 340, 60);
            auto& image = button.AddComponent<engine::Image>();
            image.SetSprite(&frame);
            image.SetType(engine::Image::Type::Sliced);
            ++images;
            if (i < kButtonCaptions)
                labels.push_back(&Caption(button, std::string(kNames[i % 5]) + " " + std::to_string(100 + i), 26,
                                          engine::TextAnchor::MiddleCenter));
        }
        // The list: a masked viewport over a column of rows, scrolled to show rows 10 to 16.
        engine::GameObject& viewport = Place(canvas, "Viewport", 160, 160, 800, 560);
        viewport.AddComponent<engine::RectMask2D>();
        engine::GameObject& content = engine::GameObject::CreateUI("Content", &viewport.transform());
        auto& contentRect = Rect(content);
        contentRect.SetAnchorMin({0, 1});
        contentRect.SetAnchorMax({1, 1});
        contentRect.SetPivot({0.5f, 1});
        contentRect.SetSizeDelta({0, kRows * 88.0f});
        contentRect.SetAnchoredPosition({0, 10 * 88.0f});
        auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
        column.SetSpacing(8);
        column.SetPadding({10, 10, 0, 0});
        column.SetChildControlWidth(true);
        column.SetChildControlHeight(true);
        column.SetChildForceExpandHeight(false);
        for (int i = 0; i < kRows; ++i) {
            engine::GameObject& row = engine::GameObject::CreateUI("Row", &content.transform());
            row.AddComponent<engine::LayoutElement>().SetPreferredHeight(80);
            auto& image = row.AddComponent<engine::Image>();
            image.SetSprite(&frame);
            image.SetType(engine::Image::Type::Sliced);
            image.color = {0.6f, 0.8f, 1, 1};
            ++images;
            labels.push_back(&Caption(row,
                                      "第 " + std::to_string(i + 1) + " 桌  <color=#80ff80>Table " + std::to_string(i + 1) +
                                          "</color>  底分 " + std::to_string(50 * (i + 1)),
                                      24, engine::TextAnchor::MiddleLeft));
        }
        for (engine::Text* label : labels) label->SetEnabled(withText);
        engine::LayoutRebuilder::Of(engine).Rebuild();
        engine::FrameRenderer::Of(engine).DrawScreen();  // meshes, glyphs and the textures' drawn copies made once
    }
};

void Report(benchmark::State& state, const Hall& hall) {
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["images"] = hall.images;
    state.counters["labels"] = static_cast<double>(hall.labels.size());
}

void BM_UiFrame(benchmark::State& state) {
    Hall hall(true);
    for (auto _ : state) benchmark::DoNotOptimize(engine::FrameRenderer::Of(hall.engine).DrawScreen().data());
    Report(state, hall);
}

void BM_UiFrameOneIconMoves(benchmark::State& state) {
    Hall hall(true);
    auto& moved = static_cast<engine::RectTransform&>(hall.icons[70]->transform());
    const engine::Vector2 at = moved.anchoredPosition();
    int frame = 0;
    for (auto _ : state) {
        moved.SetAnchoredPosition({at.x + static_cast<float>(frame++ % 8), at.y});
        benchmark::DoNotOptimize(engine::FrameRenderer::Of(hall.engine).DrawScreen().data());
    }
    Report(state, hall);
}

void BM_UiFrameWhole(benchmark::State& state) {
    Hall hall(true);
    engine::FrameRenderer::Of(hall.engine).damageTracking = false;
    for (auto _ : state) benchmark::DoNotOptimize(engine::FrameRenderer::Of(hall.engine).DrawScreen().data());
    Report(state, hall);
}

void BM_UiFrameNoText(benchmark::State& state) {
    Hall hall(false);
    engine::FrameRenderer::Of(hall.engine).damageTracking = false;
    for (auto _ : state) benchmark::DoNotOptimize(engine::FrameRenderer::Of(hall.engine).DrawScreen().data());
    Report(state, hall);
}

void Images(benchmark::State& state, int count) {
    Hall hall(false, count);
    engine::FrameRenderer::Of(hall.engine).damageTracking = false;
    for (auto _ : state) benchmark::DoNotOptimize(engine::FrameRenderer::Of(hall.engine).DrawScreen().data());
    Report(state, hall);
}

void BM_Images100(benchmark::State& state) { Images(state, 100); }
void BM_Images1000(benchmark::State& state) { Images(state, 1000); }
void BM_Images5000(benchmark::State& state) { Images(state, 5000); }

void BM_UiFrameWithLayoutPass(benchmark::State& state) {
    Hall hall(true);
    engine::FrameRenderer::Of(hall.engine).damageTracking = false;
    for (auto _ : state) {
        engine::LayoutRebuilder::Of(hall.engine).Rebuild();
        benchmark::DoNotOptimize(engine::FrameRenderer::Of(hall.engine).DrawScreen().data());
    }
    Report(state, hall);
}

void BM_CopyFrame(benchmark::State& state) { bench::CopyFrame(state, kWidth, kHeight); }

}  // namespace

BENCHMARK(BM_UiFrame)->Repetitions(5);
BENCHMARK(BM_UiFrameOneIconMoves)->Repetitions(5);
BENCHMARK(BM_UiFrameWhole)->Repetitions(5);
BENCHMARK(BM_UiFrameNoText)->Repetitions(5);
BENCHMARK(BM_Images100)->Repetitions(5);
BENCHMARK(BM_Images1000)->Repetitions(5);
BENCHMARK(BM_Images5000)->Repetitions(5);
BENCHMARK(BM_UiFrameWithLayoutPass)->Repetitions(5);
BENCHMARK(BM_CopyFrame)->Repetitions(5);

int main(int argc, char** argv) {
    engine::Debug::SetEcho(false);
    for (int i = 1; i < argc; ++i)
        if (const std::string arg = argv[i]; arg.starts_with("--frame=")) {
            Hall hall(true);
            engine::PngWriter::Write(arg.substr(8), engine::FrameRenderer::Of(hall.engine).screen());
            return 0;
        }
    const auto times = bench::RunForMedians(argc, argv);
    if (!times) return 1;
    const double frame = times->Seconds("BM_UiFrame");
    const double moving = times->Seconds("BM_UiFrameOneIconMoves");
    const double whole = times->Seconds("BM_UiFrameWhole");
    const double noText = times->Seconds("BM_UiFrameNoText");
    const double withLayout = times->Seconds("BM_UiFrameWithLayoutPass");
    const auto fps = [](double seconds) { return seconds > 0 ? 1 / seconds : 0.0; };
    std::printf("ui frame %.2f ms (%.0f frames a second), %.1f times a frame copy\n", frame * 1e3, fps(frame),
                times->Ratio("BM_UiFrame", "BM_CopyFrame"));
    std::printf("one icon moving %.2f ms (%.0f frames a second); drawn whole %.2f ms (%.0f frames a second), %.1f times "
                "a frame copy\n",
                moving * 1e3, fps(moving), whole * 1e3, fps(whole), times->Ratio("BM_UiFrameWhole", "BM_CopyFrame"));
    std::printf("whole without text %.2f ms (%.0f frames a second); whole with the layout pass %.2f ms\n", noText * 1e3,
                fps(noText), withLayout * 1e3);
    const double i100 = times->Seconds("BM_Images100"), i1000 = times->Seconds("BM_Images1000"),
                 i5000 = times->Seconds("BM_Images5000");
    std::printf("images on screen, drawn whole: 100 %.2f ms, 1000 %.2f ms, 5000 %.2f ms (%.1f and %.1f times the "
                "100, for 10 and 50 times the images)\n",
                i100 * 1e3, i1000 * 1e3, i5000 * 1e3, i100 > 0 ? i1000 / i100 : 0.0, i100 > 0 ? i5000 / i100 : 0.0);
    return 0;
}
