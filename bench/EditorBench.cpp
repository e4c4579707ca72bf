// The built library's editor on its tall page, with nine bands on and the analyser shown. The times include
// the copy into the headless window.

#include "Insert.h"

#include "host/EditorWindow.h"
#include "platform/os/headless/HostWindow.h"

#include <benchmark/benchmark.h>

namespace kelvanor::bench {
namespace {

constexpr std::chrono::milliseconds kTick{34};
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

/// A band has changed before each tick, so the curves and the grid are drawn anew.
void frame(benchmark::State& state)
{
    AnalysedInsert insert;
    const host::EditorWindow editor(insert.instance);
    host::system::runMessageLoop(kTick);
    graphRepaints(editor);

    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        insert.instance.set("Band3 Gain", frames % 2 == 0 ? 0.7 : 0.6);
        insert.renderNoise(3 * kBlockFrames);
        state.ResumeTiming();
        host::system::runMessageLoop(kTick);
        frames += graphRepaints(editor);
    }
    if (frames < state.iterations())
        state.SkipWithError("a tick did not repaint the graph");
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
