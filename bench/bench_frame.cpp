// The engine frame as a scene sees it: 10,000 components, of which only 1% have per-frame code
// (the living room has 8 of its 172). The rest are plain data holders: colliders, markers,
// panels with click handlers. What a frame costs for them is the engine's overhead.
#include <benchmark/benchmark.h>

#include "support/TestWorld.hpp"

namespace {

class Ticker : public eng::Clonable<Ticker> {
public:
    float angle = 0;
    void onUpdate() override { angle += 1.0f; }
};

class Marker : public eng::Clonable<Marker> {
public:
    int value = 0;
};

void BM_FrameWithFewUpdaters(benchmark::State& state) {
    eng::test::TestWorld w;
    const auto count = static_cast<int>(state.range(0));
    const int updaters = count / 100;
    for (int i = 0; i < count; ++i) {
        eng::Object& o = w->createObject("thing");
        if (i % 100 == 0)
            o.addComponent<Ticker>();
        else
            o.addComponent<Marker>();
    }
    w.step(2);
    for (auto _ : state) w->runFrame(eng::test::TestWorld::kStep);
    state.counters["components"] = count;
    state.counters["updating"] = updaters;
}
BENCHMARK(BM_FrameWithFewUpdaters)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
