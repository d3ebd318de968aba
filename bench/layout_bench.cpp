// Cost of a layout rebuild in a grid of 1,000 cells, each cell a column (VerticalLayoutGroup) of a
// label and an icon with their LayoutElements: the full rebuild (the grid's cell size changes, so
// every cell is placed, resized and laid out again) against one child changed (one icon's preferred
// height, which only its cell's column reads), and a cell moved by someone else (the grid places it
// back alone). Each iteration changes the value back and forth, so each is a real change; building
// the objects is not timed. The ratio printed at the end is one child changed over the full rebuild.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/MedianTimes.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

namespace {

constexpr int kCells = 1000;

struct Grid {
    engine::Engine engine;
    engine::RectTransform* content = nullptr;
    engine::GridLayoutGroup* grid = nullptr;
    engine::LayoutElement* icon = nullptr;  // in the middle cell
    engine::RectTransform* cell = nullptr;  // the middle cell

    Grid() {
        content = &Rect(engine.CreateGameObject("Content", nullptr, true));
        content->SetSizeDelta({3200, 3600});  // 30 columns of 34 rows
        grid = &content->gameObject().AddComponent<engine::GridLayoutGroup>();
        grid->SetCellSize({100, 100});
        grid->SetSpacing({5, 5});
        for (int i = 0; i < kCells; ++i) {
            auto& c = Rect(engine.CreateGameObject("Cell" + std::to_string(i), content, true));
            c.gameObject().AddComponent<engine::VerticalLayoutGroup>().SetChildForceExpandHeight(false);
            for (const char* name : {"Label", "Icon"}) {
                auto& child = engine.CreateGameObject(name, &c, true);
                auto& element = child.AddComponent<engine::LayoutElement>();
                element.SetPreferredHeight(name[0] == 'L' ? 20 : 60);
                if (i == kCells / 2 && name[0] == 'I') icon = &element;
            }
            if (i == kCells / 2) cell = &c;
        }
        engine::LayoutRebuilder::Of(engine).Rebuild();
    }
    static engine::RectTransform& Rect(engine::GameObject& go) { return static_cast<engine::RectTransform&>(go.transform()); }
};

void BM_FullRebuild(benchmark::State& state) {
    Grid g;
    bool big = false;
    int placed = 0;
    for (auto _ : state) {
        big = !big;
        g.grid->SetCellSize(big ? engine::Vector2{90, 90} : engine::Vector2{100, 100});
        placed = engine::LayoutRebuilder::Of(g.engine).Rebuild().childrenPlaced;
    }
    state.counters["placed"] = placed;
}

void BM_OneChildChanged(benchmark::State& state) {
    Grid g;
    bool tall = false;
    int placed = 0;
    for (auto _ : state) {
        tall = !tall;
        g.icon->SetPreferredHeight(tall ? 70 : 60);
        placed = engine::LayoutRebuilder::Of(g.engine).Rebuild().childrenPlaced;
    }
    state.counters["placed"] = placed;
}

void BM_OneCellMoved(benchmark::State& state) {
    Grid g;
    int placed = 0;
    for (auto _ : state) {
        g.cell->SetAnchoredPosition({-1000, 1000});
        placed = engine::LayoutRebuilder::Of(g.engine).Rebuild().childrenPlaced;
    }
    state.counters["placed"] = placed;
}

BENCHMARK(BM_FullRebuild)->MinTime(0.2)->Repetitions(7);
BENCHMARK(BM_OneChildChanged)->MinTime(0.2)->Repetitions(7);
BENCHMARK(BM_OneCellMoved)->MinTime(0.2)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetEcho(false);
    const auto times = bench::RunForMedians(argc, argv);
    if (!times) return 1;
    std::printf("one child changed / full rebuild: %.4f\n", times->Ratio("BM_OneChildChanged", "BM_FullRebuild"));
    std::printf("one cell moved / full rebuild: %.4f\n", times->Ratio("BM_OneCellMoved", "BM_FullRebuild"));
    return 0;
}
