#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace eng {
class BoxCollider;
}

namespace game {

// A runner coin: turns, grows its pickup box while the magnet runs, and when picked up flies to
// the dog and away over its shoulder. A coin that has gone off screen is cleared a second later.
class coinControl : public eng::Clonable<coinControl> {
public:
    static inline int turnCount = 0;
    static inline bool isONMagetPower = false;

    eng::Ref<eng::Object> coinTrans; // the turning look
    eng::Ref<eng::BoxCollider> box;
    eng::Vec3 SetVec{0};
    eng::Vec3 newCoinPostionTarget{0};
    bool moveToPlayer = false;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;
    void onFixedUpdate() override;

    void MoveToPlayer();
    void resetSize();

private:
    void magnetOn();
    void flyAway();
    void watchScreen();
    void Remove();
    eng::Vec3 startSize_{1};
    bool sized_ = false;
    bool flying_ = false;
    bool seen_ = false; // on screen since it was laid
    float flyTime_ = 0;
    eng::Vec3 flyFrom_{0};
    eng::Event<>::Token onToken_ = 0, offToken_ = 0;
};

} // namespace game
