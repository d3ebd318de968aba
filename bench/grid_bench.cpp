// Cost of scrolling a virtual grid, with a script filling each cell that shows a new item (a label's
// text, as a lobby's room list does): a grid of 1,000,000 items against one of 1,000, scrolled over the
// same stretch, so that only the item count differs. Each iteration moves the content 37 units and
// runs the grid's scroll handler. The ratio is the figure to read (goal: at most 1.1); the cells alive
// are counted against realCellCount.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/MedianTimes.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"
#include "ui/GridView.h"

namespace {

const char* kScene = R"({"objects": [{"name": "Canvas", "rect": true, "components": [{"type": "Canvas"}], "children": [
  {"name": "Rooms", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [400, 600]},
   "components": [{"type": "GridView", "fields": {"gridType": "Vertival", "cellSize": [200, 100], "countInRow": 2,
                   "gridRectTransform": {"ref": "Canvas/Rooms/Scroll/Content"}}}],
   "children": [{"name": "Scroll", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "ScrollRect", "fields": {"content": {"ref": "Canvas/Rooms/Scroll/Content"}}}],
     "children": [{"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1]},
       "children": [{"name": "Cell", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                              "sizeDelta": [200, 100]},
         "components": [{"type": "GridCell"}],
         "children": [{"name": "Label", "rect": true, "components": [{"type": "Text"}]}]}]}]}]}]}]})";

struct Lobby {
    explicit Lobby(int items) {
        engine::SceneLoader::LoadSceneFromText(kScene, "lobby.json");
        state.OpenLibs();
        lua::BindingRegistry::BindAll(state);
        state.Start();
        state.DoString(R"(
            grid = engine.GameObject.Find("Rooms"):GetComponent("GridView")
            function ctor(go) return {label = go.transform:Find("Label"):GetComponent("Text")} end
            function refresh(self, cell) self.label.text = "room " .. cell.index end)");
        state.DoString("grid:InitLuaGridView(" + std::to_string(items) + ", ctor, refresh)");
        grid = engine.Find("Rooms")->GetComponent<GridView>();
        content = grid->gridRectTransform.TryGet();
    }
    // The cells that exist: taken into use since the initialisation, in use or spare.
    std::size_t CellsAlive() const { return grid->cellUsedDic.size() + grid->cellDeathList.size(); }

    engine::Engine engine;
    lua::State state;
    GridView* grid = nullptr;
    engine::RectTransform* content = nullptr;
};

// The stretch both grids scroll over: within the smaller one's 50,000 units.
constexpr float kFrom = 2000, kTo = 42000, kStep = 37;

std::size_t gMostCells[2] = {0, 0};
int gRealCells[2] = {0, 0};

void Scroll(benchmark::State& state, int items, int which) {
    engine::Debug::SetEcho(false);
    Lobby lobby(items);
    float y = kFrom;
    for (auto _ : state) {
        y += kStep;
        if (y > kTo) y = kFrom;
        lobby.content->SetAnchoredPosition({0, y});
        lobby.grid->ScrollViewDidScroll();
        if (lobby.CellsAlive() > gMostCells[which]) gMostCells[which] = lobby.CellsAlive();
    }
    gRealCells[which] = lobby.grid->realCellCount;
    if (lobby.CellsAlive() > static_cast<std::size_t>(lobby.grid->realCellCount)) state.SkipWithError("more cells than slots");
}

void BM_GridScroll1000(benchmark::State& state) { Scroll(state, 1000, 0); }
void BM_GridScroll1000000(benchmark::State& state) { Scroll(state, 1000000, 1); }

BENCHMARK(BM_GridScroll1000)->Repetitions(9);
BENCHMARK(BM_GridScroll1000000)->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetEcho(false);
    const auto times = bench::RunForMedians(argc, argv);
    if (!times) return 1;
    std::printf("scroll step: 1,000 items %.0f ns, 1,000,000 items %.0f ns, ratio %.3f (goal <= 1.1)\n",
                times->Seconds("BM_GridScroll1000") * 1e9, times->Seconds("BM_GridScroll1000000") * 1e9,
                times->Ratio("BM_GridScroll1000000", "BM_GridScroll1000"));
    std::printf("cells alive at most: %zu of realCellCount %d (1,000 items), %zu of %d (1,000,000 items)\n",
                gMostCells[0], gRealCells[0], gMostCells[1], gRealCells[1]);
    return gMostCells[0] > static_cast<std::size_t>(gRealCells[0]) || gMostCells[1] > static_cast<std::size_t>(gRealCells[1]) ? 1 : 0;
}
