// Per-frame engine cost: one frame of the headless World with N active components that each
// do a trivial update, so the figure is the engine's own overhead per component.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "support/TestWorld.hpp"

namespace {

class Spinner : public eng::Clonable<Spinner> {
public:
    float angle = 0;
    void onUpdate() override { angle += 1.0f; }
};

void BM_FrameWithComponents(benchmark::State& state) {
    eng::test::TestWorld w;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) w->createObject("spinner").addComponent<Spinner>();
    w.step(2);
    for (auto _ : state) w->runFrame(eng::test::TestWorld::kStep);
    state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Routines and named calls waiting on time: the per-frame cost of checking them.
class Waiter : public eng::Clonable<Waiter> {
public:
    eng::Routine loop() {
        for (;;) co_await eng::seconds(0.5f);
    }
};

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    eng::test::TestWorld w;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto& c = w->createObject("waiter").addComponent<Waiter>();
        c.startRoutine(c.loop());
    }
    w.step(2);
    for (auto _ : state) w->runFrame(eng::test::TestWorld::kStep);
    state.counters["ns_per_routine"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Destroying N objects in one frame (a scene's teardown, a pool emptied): the cost per object must
// not grow with how many objects the world holds.
void BM_DestroyManyInOneFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<eng::test::TestWorld>();
        std::vector<eng::Object*> made;
        for (int i = 0; i < count; ++i) made.push_back(&(*w)->createObject("thing"));
        w->step();
        state.ResumeTiming();
        for (eng::Object* o : made) (*w)->destroy(*o);
        w->step();
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DestroyManyInOneFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
