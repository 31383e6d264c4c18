#include "game/content/DogAnimation.hpp"

namespace game {

namespace {

std::shared_ptr<const eng::AnimatorController> build() {
    auto g = std::make_shared<eng::AnimatorController>();
    // Idle loops last a few seconds so the behaviour picks a new one after each play-through.
    g->state("IdleA", 3.0f, true)
        .state("IdleB", 4.0f, true)
        .state("IdleC", 3.6f, true)
        .state("Walk", 0.6f, true)
        .state("Run", 0.42f, true)
        .state("WalkBack", 0.8f, true)
        .state("HitLeft", 0.9f, false)
        .state("HitRight", 0.9f, false)
        .state("HitBack", 0.9f, false)
        .state("HitFront", 0.9f, false)
        .state("SitDown", 0.7f, false)
        .state("Sitting", 3.0f, true)
        .state("StandUp", 0.55f, false)
        .state("StartEat", 0.5f, false)
        .state("Eating", 1.1f, true)
        .state("EatEnd", 0.45f, false)
        .state("Listen", 2.4f, true)
        .state("Speak", 0.9f, true)
        // The walk outdoors: a hop over an obstacle and being knocked down for its 2.5 s.
        .state("Jump", 0.5f, false)
        .state("Hit", 2.5f, false);

    for (const char* s : {"IdleA", "IdleB", "IdleC", "Walk", "Run", "WalkBack", "HitLeft", "HitRight", "HitBack", "HitFront",
                          "SitDown", "StandUp", "StartEat", "EatEnd", "Listen", "Speak", "Jump", "Hit"})
        g->onTrigger("", s, s);
    // Triggers go first: a hop or a knock-down outdoors wins over the gait bools of that frame.
    g->onBool("", "Idle", true, "IdleA").onBool("", "Walk", true, "Walk").onBool("", "Run", true, "Run").onBool("", "Back", true, "WalkBack");

    g->afterEnd("SitDown", "Sitting").afterEnd("StartEat", "Eating");
    for (const char* s : {"StandUp", "EatEnd", "HitLeft", "HitRight", "HitBack", "HitFront", "Jump", "Hit"}) g->afterEnd(s, "IdleA");
    return g;
}

} // namespace

std::shared_ptr<const eng::AnimatorController> DogAnimation::Controller() {
    static const std::shared_ptr<const eng::AnimatorController> graph = build();
    return graph;
}

} // namespace game
