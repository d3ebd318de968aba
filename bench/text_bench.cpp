// Laying out labels: 50 labels of mixed Chinese and Latin text with colour, size and style markup, in
// rectangles that wrap most of them, into the default CJK font's atlas. "Warm": every glyph is already
// in the atlas (the steady state of a screen being redrawn); "Cold": a new atlas each time, so every
// glyph is rendered by FreeType and packed. BestFit lays the same labels out with best fit from 10 to
// 40 pixels. Markup parses the labels' texts only.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/RichText.h"
#include "engine/text/TextGenerator.h"

namespace {

using engine::TextGenerationSettings;

struct Label {
    std::string text;
    TextGenerationSettings settings;
};

std::vector<Label> Labels(bool bestFit) {
    const char* texts[] = {
        "<color=red>正在尝试重新检测资源...</color>",
        "版本 1.0.0",
        "正在解压资源 <color=#FFD700>42%</color>，请稍候",
        "<b>欢迎</b>来到游戏大厅 Welcome to the hall",
        "<size=28>金币</size> x <color=yellow>12,345</color>",
        "下载失败，点击屏幕重试 (error 404: not found)",
        "<i>提示</i>：首次启动需要下载约 <color=lightblue>35 MB</color> 的资源文件",
        "Player <color=orange>小明</color> joined the table",
        "第 3 局 / 共 8 局\n底分 100  倍数 <b>x4</b>",
        "网络连接已断开，正在重新连接服务器...",
    };
    std::vector<Label> labels;
    for (int i = 0; i < 50; ++i) {
        Label label;
        label.text = texts[i % 10];
        auto& s = label.settings;
        const float width = 120.0f + static_cast<float>((i * 37) % 200);
        s.rect = {-width / 2, -40, width, 80};
        s.fontSize = 16 + (i % 4) * 4;
        s.alignment = static_cast<engine::TextAnchor>(i % 9);
        s.resizeTextForBestFit = bestFit;
        labels.push_back(label);
    }
    return labels;
}

engine::Font& DefaultFont() {
    static std::unique_ptr<engine::Font> font = engine::Font::Load(std::string(engine::FontLibrary::kDefaultFontPath));
    return *font;
}

void LayOut(benchmark::State& state, const std::vector<Label>& labels, engine::FontAtlas& atlas) {
    std::size_t glyphs = 0;
    for (const Label& label : labels) {
        const engine::TextLayout layout = engine::TextGenerator::Generate(label.text, label.settings, atlas);
        glyphs += layout.glyphs.size();
        benchmark::DoNotOptimize(layout.glyphs.data());
    }
    state.counters["glyphs"] = static_cast<double>(glyphs);
}

void BM_FiftyLabelsWarm(benchmark::State& state) {
    const auto labels = Labels(false);
    engine::FontAtlas atlas(DefaultFont());
    for (const Label& label : labels) engine::TextGenerator::Generate(label.text, label.settings, atlas);
    const auto version = atlas.version();
    for (auto _ : state) LayOut(state, labels, atlas);
    if (atlas.version() != version) state.SkipWithError("the atlas changed while warm");
}
BENCHMARK(BM_FiftyLabelsWarm)->Unit(benchmark::kMicrosecond);

void BM_FiftyLabelsWarmBestFit(benchmark::State& state) {
    const auto labels = Labels(true);
    engine::FontAtlas atlas(DefaultFont());
    for (const Label& label : labels) engine::TextGenerator::Generate(label.text, label.settings, atlas);
    for (auto _ : state) LayOut(state, labels, atlas);
}
BENCHMARK(BM_FiftyLabelsWarmBestFit)->Unit(benchmark::kMicrosecond);

void BM_FiftyLabelsCold(benchmark::State& state) {
    const auto labels = Labels(false);
    for (auto _ : state) {
        engine::FontAtlas atlas(DefaultFont());
        LayOut(state, labels, atlas);
    }
}
BENCHMARK(BM_FiftyLabelsCold)->Unit(benchmark::kMillisecond);

void BM_FiftyLabelsMarkupOnly(benchmark::State& state) {
    const auto labels = Labels(false);
    for (auto _ : state)
        for (const Label& label : labels) benchmark::DoNotOptimize(engine::RichText::Parse(label.text, {}).data());
}
BENCHMARK(BM_FiftyLabelsMarkupOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
