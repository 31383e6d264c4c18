/*
 * Turns a table of states into an animation graph on the first call and returns the same shared,
 * read-only graph on every later one. A row gives a state, its length, the trigger that enters it
 * and the state that follows when it ends, so a new move is a new row here plus a pose in
 * RunnerDogPose.
 */
#include "game/content/RunnerDogAnimation.hpp"

namespace game {

std::shared_ptr<const eng::AnimatorController> RunnerDogAnimation::Controller() {
    static const std::shared_ptr<const eng::AnimatorController> graph = [] {
        auto g = std::make_shared<eng::AnimatorController>();
        struct Entry {
            const char* trigger;
            const char* state;
            float length;
            bool loop;
            const char* then; // where a one-shot goes when it ends; null holds it
        };
        const Entry entries[] = {
            {nullptr, "Idle", 2.0f, true, nullptr},
            {"Run", "Run", 0.42f, true, nullptr},
            {"Jump", "Jump", 0.8f, false, "Run"},
            {"JumpPower", "Double_Jump", 1.1f, false, "Run"},
            {"Roll", "Roll", 0.7f, false, "Run"},
            {"Slide", "Slide", 0.7f, false, "Run"},
            {"Down", "Down", 0.6f, false, "Run"},
            {"LeftTurn", "LeftTurn", 0.3f, false, "Run"},
            {"RightTurn", "RightTurn", 0.3f, false, "Run"},
            {"LeftSideHit", "LeftSideHit", 0.35f, false, "Run"},
            {"RightSideHit", "RightSideHit", 0.35f, false, "Run"},
            {"HitLeft", "HitLeft", 0.35f, false, "Run"},
            {"HitRight", "HitRight", 0.35f, false, "Run"},
            {"CrashBack", "CrashBack", 0.9f, false, nullptr},
            {"Drop", "Drop", 1.0f, true, nullptr},
            {"JetPackJump", "JetPackJump", 0.5f, false, "JetPackFly"},
            {"JetPackFly", "JetPackFly", 0.6f, true, nullptr},
            {"JetPackLand", "JetPackLand", 0.5f, false, "Run"},
            {"ToSleep", "Sleep", 3.0f, true, nullptr},
            {"ToSit", "Sit", 2.0f, true, nullptr},
            {"ToLie", "Lie", 2.0f, true, nullptr},
            {"ToFight", "Fight", 1.2f, false, "Idle"},
        };
        // RunnerDogPose cuts these 11 characters off the state name by count, so a prefix of
        // another length would make it miss its poses.
        const std::string layer = "Base Layer.";
        // All states go in before any link, since a row may lead to a later one, as JetPackJump
        // does to JetPackFly.
        for (const Entry& e : entries) g->state(layer + e.state, e.length, e.loop);
        for (const Entry& e : entries) {
            if (e.trigger) g->onTrigger("", e.trigger, layer + e.state);
            if (e.then) g->afterEnd(layer + e.state, layer + e.then);
        }
        return g;
    }();
    return graph;
}

} // namespace game
