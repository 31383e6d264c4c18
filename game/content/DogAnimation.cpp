#include "game/content/DogAnimation.hpp"

namespace game {

namespace {

struct ClipInfo {
    const char* name;
    float length; // seconds
    bool loop;
};

// Idle loops last a few seconds so the behaviour picks a new one after each play-through. The
// last two are the walk outdoors: a hop over an obstacle and being knocked down for its 2.5 s.
constexpr ClipInfo kClips[DogAnimation::kClipCount] = {
    {"", 0, false},           {"IdleA", 3.0f, true},     {"IdleB", 4.0f, true},
    {"IdleC", 3.6f, true},    {"Walk", 0.6f, true},      {"Run", 0.42f, true},
    {"WalkBack", 0.8f, true}, {"HitLeft", 0.9f, false},  {"HitRight", 0.9f, false},
    {"HitBack", 0.9f, false}, {"HitFront", 0.9f, false}, {"SitDown", 0.7f, false},
    {"Sitting", 3.0f, true},  {"StandUp", 0.55f, false}, {"StartEat", 0.5f, false},
    {"Eating", 1.1f, true},   {"EatEnd", 0.45f, false},  {"Listen", 2.4f, true},
    {"Speak", 0.9f, true},    {"Jump", 0.5f, false},     {"Hit", 2.5f, false},
};

std::shared_ptr<const eng::AnimatorController> build() {
    auto g = std::make_shared<eng::AnimatorController>();
    for (int c = DogAnimation::IdleA; c < DogAnimation::kClipCount; ++c)
        g->state(kClips[c].name, kClips[c].length, kClips[c].loop);

    // Every state but the two a clip leads into is entered by the trigger of its name.
    for (int c = DogAnimation::IdleA; c < DogAnimation::kClipCount; ++c)
        if (c != DogAnimation::Sitting && c != DogAnimation::Eating) g->onTrigger("", kClips[c].name, kClips[c].name);
    // Triggers go first: a hop or a knock-down outdoors wins over the gait bools of that frame.
    g->onBool("", "Idle", true, "IdleA")
        .onBool("", "Walk", true, "Walk")
        .onBool("", "Run", true, "Run")
        .onBool("", "Back", true, "WalkBack");

    g->afterEnd("SitDown", "Sitting").afterEnd("StartEat", "Eating");
    for (const char* s : {"StandUp", "EatEnd", "HitLeft", "HitRight", "HitBack", "HitFront", "Jump", "Hit"})
        g->afterEnd(s, "IdleA");
    return g;
}

} // namespace

std::shared_ptr<const eng::AnimatorController> DogAnimation::Controller() {
    static const std::shared_ptr<const eng::AnimatorController> graph = build();
    return graph;
}

DogAnimation::Clip DogAnimation::ClipOf(const std::string& stateName) {
    for (int c = IdleA; c < kClipCount; ++c)
        if (stateName == kClips[c].name) return static_cast<Clip>(c);
    return None;
}

float DogAnimation::ClipLength(int clip) { return clip > None && clip < kClipCount ? kClips[clip].length : 0.0f; }

} // namespace game
