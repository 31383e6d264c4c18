#pragma once

namespace eng {

// Game statics that carry state across scenes (the selected dog, the indoor mode, a close time)
// must start over with every fresh World, in the game as in each test. Each one registers its
// reset once, next to its definition:
//
//     float PrefsKey::MoreCloseTime = 0.0f;
//     static const eng::StaticReset resetMoreCloseTime{[] { PrefsKey::MoreCloseTime = 0.0f; }};
//
// and every World runs them all when it is created. The registry is an intrusive list whose head
// is constant-initialised, so registration order across files does not matter.
class StaticReset {
public:
    using Fn = void (*)();
    explicit StaticReset(Fn reset) : reset_(reset), next_(head_) { head_ = this; }
    StaticReset(const StaticReset&) = delete;
    StaticReset& operator=(const StaticReset&) = delete;

    // Runs every registered reset, latest registration first.
    static void runAll() {
        for (const StaticReset* r = head_; r; r = r->next_) r->reset_();
    }

private:
    Fn reset_;
    const StaticReset* next_;
    static inline const StaticReset* head_ = nullptr;
};

} // namespace eng
