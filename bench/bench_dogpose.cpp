// The dogs' per-frame pose: eight built dogs, each in a different state, posed once each.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/content/DogModel.hpp"
#include "game/content/DogPose.hpp"
#include "support/TestWorld.hpp"

namespace {

// Times the animator tick and the late update together for dogs built once, outside the timed
// loop. The world is stepped only during setup; the loop then calls both components directly, so
// no whole world frame enters the figure.
void BM_DogPoseEightDogs(benchmark::State& state) {
    eng::test::TestWorld w;
    const char* states[] = {"Walk", "Run", "Sitting", "Eating", "IdleA", "IdleB", "HitLeft", "Listen"};
    std::vector<game::DogPose*> poses;
    std::vector<eng::Animator*> animators;
    for (int i = 0; i < 8; ++i) {
        eng::Object& dog = w->createObject("Dog" + std::to_string(i));
        game::DogModel::Build(w.world(), dog, i);
        poses.push_back(dog.getComponent<game::DogPose>());
        animators.push_back(dog.getComponent<eng::Animator>());
    }
    w.step();
    // Both vectors were filled in creation order, so index i pairs dog i with states[i].
    for (int i = 0; i < 8; ++i) animators[static_cast<std::size_t>(i)]->play(states[i]);
    w.advance(0.5); // past the blends
    for (auto _ : state) {
        for (eng::Animator* a : animators) a->tick(1.0f / 60.0f);
        for (game::DogPose* p : poses) p->onLateUpdate();
    }
    // Inverting the rate gives elapsed seconds over iterations times 8: 1000 iterations in 16 ms
    // report 2 microseconds per dog.
    state.counters["per_dog"] = benchmark::Counter(static_cast<double>(state.iterations()) * 8,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DogPoseEightDogs)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
