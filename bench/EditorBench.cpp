// The built library's editor on its tall page, with nine bands on and the analyser shown. The times include
// the copy into the headless window.

#include "Insert.h"

#include "host/EditorWindow.h"
#include "platform/os/headless/HostWindow.h"

#include <benchmark/benchmark.h>

namespace kelvanor::bench {
namespace {

/// The editor's timer. It draws a frame at its first tick after one is due, 30 times a second.
constexpr std::chrono::milliseconds kTick{10};
/// The ticks after which a frame is due, and that which draws it.
constexpr int kMostTicksAFrame = 5;
/// Smaller than the graph, and larger than everything else that a tick repaints.
constexpr int kGraphArea = 150'000;

struct AnalysedInsert : Insert {
    AnalysedInsert() : Insert(kDigital, k8k, kBlockFrames)
    {
        const std::string_view bank = R"({"AB": [], "settings": {"analyserState": true}})";
        host::require(instance.setChunk(instance.bankChunkID(), {bank.begin(), bank.end()}),
                      "show its analyser");
        renderNoise(k8k.frames);
    }
};

int graphRepaints(const host::EditorWindow& editor)
{
    const auto areas = static_cast<os::headless::HostWindow*>(editor.window().handle())->takeRepainted();
    return static_cast<int>(std::ranges::count_if(
        areas, [](const os::Rect& area) { return area.width() * area.height() > kGraphArea; }));
}

/// Runs the editor's timer tick by tick until it has repainted the graph. A span of time would sometimes hold
/// no tick that draws, and the next span two.
bool drawFrame(const host::EditorWindow& editor)
{
    for (int tick = 0; tick < kMostTicksAFrame; ++tick) {
        host::system::runMessageLoop(kTick);
        if (graphRepaints(editor) != 0)
            return true;
    }
    return false;
}

/// A band has changed before each frame, so the curves and the grid are drawn anew.
void frame(benchmark::State& state)
{
    AnalysedInsert insert;
    const host::EditorWindow editor(insert.instance);
    drawFrame(editor);

    bool raised = false;
    for (auto _ : state) {
        state.PauseTiming();
        insert.instance.set("Band3 Gain", (raised = !raised) ? 0.7 : 0.6);
        insert.renderNoise(3 * kBlockFrames);
        state.ResumeTiming();
        if (!drawFrame(editor)) {
            state.SkipWithError("a frame did not repaint the graph");
            break;
        }
    }
}

BENCHMARK(frame)->Name("editor/frame");

/// The first of a process, which decodes every bitmap; up to the first picture, and with the closing.
void open(benchmark::State& state)
{
    AnalysedInsert insert;
    for (auto _ : state) {
        const host::EditorWindow editor(insert.instance);
        if (graphRepaints(editor) == 0)
            state.SkipWithError("the window was not painted");
    }
}

BENCHMARK(open)->Name("editor/open")->Iterations(1);

} // namespace
} // namespace kelvanor::bench
