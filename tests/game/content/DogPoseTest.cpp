#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.hpp"
#include "game/content/DogAnimation.hpp"
#include "game/content/DogModel.hpp"
#include "game/content/DogPose.hpp"
#include "game/dog/PlayerAniController.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// A built dog on its own, played through its animation driver as the game plays it.
struct Dog {
    eng::test::TestWorld w;
    eng::Object& dog;
    PlayerAniController& ani;

    explicit Dog(int look = 0) : dog(w->createObject("DogA")), ani(dog.addComponent<PlayerAniController>()) {
        DogModel::Build(w.world(), dog, look);
        ani.gameobj_animtor = dog.getComponent<eng::Animator>(); // as the scene builder wires it
        w.step();                                                // the driver starts a random idle
        w.step();
    }
    eng::Animator& animator() { return *dog.getComponent<eng::Animator>(); }
    eng::Object& part(const char* name) { return *dog.findChild(std::string("Model/") + name); }
    // In (-180, 180], forward swing negative.
    float pitch(const char* name) {
        const float x = eng::eulerFromQuat(part(name).transform().localRotation).x;
        return x > 180 ? x - 360 : x;
    }

    // How fast the body must go for the walk cycle to play at speed 1.
    float walkCycleSpeed() {
        const float reach = part("LegFL").transform().position().y - dog.findChild("Model")->transform().position().y;
        return DogPose::CycleGroundSpeed(DogAnimation::Walk, reach);
    }
    // Moves the dog forward at `speed` for one frame, as its agent or steering would.
    void stepAlong(float speed) {
        dog.transform().setPosition(dog.transform().position() +
                                    dog.transform().forward() * (speed * eng::test::TestWorld::kStep));
        w.step();
    }
    // The lowest point of one part in world space.
    eng::Vec3 lowestOf(const char* name) {
        eng::Vec3 low{0, 1e9f, 0};
        for (eng::MeshRenderer* r : part(name).getComponentsInChildren<eng::MeshRenderer>()) {
            const eng::Mat4 m = r->transform().worldMatrix();
            for (const eng::Vertex& v : r->mesh->vertices) {
                const eng::Vec3 p = m * eng::Vec4(v.position, 1);
                if (p.y < low.y) low = p;
            }
        }
        return low;
    }

    // Lowest point of the whole model in world space.
    float lowest() {
        float y = 1e9f;
        for (eng::MeshRenderer* r : dog.getComponentsInChildren<eng::MeshRenderer>()) {
            const eng::Mat4 m = r->transform().worldMatrix();
            for (const eng::Vertex& v : r->mesh->vertices) y = std::min(y, (m * eng::Vec4(v.position, 1)).y);
        }
        return y;
    }
    // Every part's local transform, to compare frames.
    std::vector<float> snapshot() {
        std::vector<float> out;
        for (eng::MeshRenderer* r : dog.getComponentsInChildren<eng::MeshRenderer>()) {
            const eng::Transform& t = r->transform();
            out.insert(out.end(), {t.localPosition.x, t.localPosition.y, t.localPosition.z, t.localRotation.x,
                                   t.localRotation.y, t.localRotation.z, t.localRotation.w});
        }
        return out;
    }
};

float degreesBetween(const eng::Quat& a, const eng::Quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST(DogPose, EveryTriggerFromIdleReachesItsStateAndPairsLeadOn) {
    struct Row {
        const char* trigger;
        const char* entered;
        const char* after2s;
    };
    const Row rows[] = {
        {"IdleA", "IdleA", "IdleA"},
        {"IdleB", "IdleB", "IdleB"},
        {"IdleC", "IdleC", "IdleC"},
        {"Walk", "Walk", "Walk"},
        {"Run", "Run", "Run"},
        {"WalkBack", "WalkBack", "WalkBack"},
        {"HitLeft", "HitLeft", "IdleA"},
        {"HitRight", "HitRight", "IdleA"},
        {"HitBack", "HitBack", "IdleA"},
        {"HitFront", "HitFront", "IdleA"},
        {"SitDown", "SitDown", "Sitting"},
        {"StandUp", "StandUp", "IdleA"},
        {"StartEat", "StartEat", "Eating"},
        {"EatEnd", "EatEnd", "IdleA"},
        {"Listen", "Listen", "Listen"},
        {"Speak", "Speak", "Speak"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.trigger);
        Dog d;
        d.animator().play("IdleA");
        d.ani.m_currentAniClip.clear(); // so the driver sends an idle's own name too
        d.ani.PlayAnimation(row.trigger);
        d.w.step();
        EXPECT_EQ(d.animator().currentStateName(), row.entered);
        d.w.advance(2.0);
        EXPECT_EQ(d.animator().currentStateName(), row.after2s);
    }
    // The walk outdoors drives the gaits by bools.
    Dog d;
    d.ani.PlayAnimation("Run", true);
    d.w.step();
    EXPECT_EQ(d.animator().currentStateName(), "Run");
    d.ani.PlayAnimation("Run", false);
    d.ani.PlayAnimation("Idle", true);
    d.w.step();
    EXPECT_EQ(d.animator().currentStateName(), "IdleA");
}

TEST(DogPose, WalkSwingsDiagonalPairsTogetherAndOppositeTheOtherPair) {
    Dog d;
    const float speed = d.walkCycleSpeed();
    d.ani.PlayAnimation("Walk");
    for (int i = 0; i < 24; ++i) d.stepAlong(speed); // past the blend in
    std::vector<float> fl, fr, bl, br;
    float lowestHigh = -1e9f, lowestLow = 1e9f;
    for (int i = 0; i < 72; ++i) { // two strides
        d.stepAlong(speed);
        fl.push_back(d.pitch("LegFL"));
        fr.push_back(d.pitch("LegFR"));
        bl.push_back(d.pitch("LegBL"));
        br.push_back(d.pitch("LegBR"));
        const float low = d.lowest();
        lowestHigh = std::max(lowestHigh, low);
        lowestLow = std::min(lowestLow, low);
    }
    const auto correlation = [](const std::vector<float>& a, const std::vector<float>& b) {
        float ma = 0, mb = 0;
        for (std::size_t i = 0; i < a.size(); ++i) ma += a[i], mb += b[i];
        ma /= static_cast<float>(a.size());
        mb /= static_cast<float>(b.size());
        float ab = 0, aa = 0, bb = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            ab += (a[i] - ma) * (b[i] - mb);
            aa += (a[i] - ma) * (a[i] - ma);
            bb += (b[i] - mb) * (b[i] - mb);
        }
        return ab / std::sqrt(aa * bb);
    };
    EXPECT_GT(*std::max_element(fl.begin(), fl.end()) - *std::min_element(fl.begin(), fl.end()), 30.0f)
        << "a real stride";
    EXPECT_GT(correlation(fl, br), 0.9f);
    EXPECT_GT(correlation(fr, bl), 0.9f);
    // Half a stride apart (a leg sweeps back slower than it swings forward, so not mirror images).
    EXPECT_LT(correlation(fl, fr), -0.75f);
    EXPECT_LT(correlation(bl, br), -0.75f);
    // Some paw is on the floor all the time: none sinks into it, the dog never floats.
    EXPECT_GT(lowestLow, -0.012f);
    EXPECT_LT(lowestHigh, 0.012f);
}

TEST(DogPose, TheWalkCycleKeepsPaceWithTheBodySoPlantedPawsDoNotSlide) {
    struct Case {
        const char* what;
        int look;
        float speedOverCycle; // body speed as a share of the cycle's own
    } const cases[] = {{"a long-legged dog at its cycle's pace", 0, 1.0f},
                       {"the same dog twice as fast", 0, 2.0f},
                       {"a short-legged dog, slowly", 3, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dog d(c.look);
        const float speed = d.walkCycleSpeed() * c.speedOverCycle;
        d.ani.PlayAnimation("Walk");
        for (int i = 0; i < 60; ++i) d.stepAlong(speed); // the speed estimate settles
        EXPECT_NEAR(d.animator().speed, c.speedOverCycle, 0.05f);

        // While a leg sweeps back its paw is down, and stays where it was put down: the point
        // under the hip joint moves with the body only as far as the foot rolls.
        const eng::Object& leg = d.part("LegFL");
        float sole = 0; // the sole's depth below the joint, in the leg's own space
        for (const eng::Vertex& v : leg.getComponent<eng::MeshRenderer>()->mesh->vertices)
            sole = std::min(sole, v.position.y);
        const auto paw = [&] { return eng::Vec3(leg.transform().worldMatrix() * eng::Vec4(0, sole, 0, 1)); };
        float slid = 0, stanceTravel = 0;
        eng::Vec3 last = paw();
        float lastPitch = d.pitch("LegFL");
        for (int i = 0; i < 90; ++i) {
            d.stepAlong(speed);
            const eng::Vec3 now = paw();
            const float pitch = d.pitch("LegFL");
            if (pitch > lastPitch) { // sweeping back: planted
                slid += glm::dot(now - last, d.dog.transform().forward());
                stanceTravel += speed * eng::test::TestWorld::kStep;
            }
            last = now;
            lastPitch = pitch;
        }
        EXPECT_LT(std::fabs(slid), 0.1f * stanceTravel) << "slid " << slid << " of " << stanceTravel;
    }
    // Standing still, the legs hold still too; back at rest the idles play at their own pace.
    Dog d;
    d.ani.PlayAnimation("Walk");
    d.w.advance(1.0);
    EXPECT_LT(d.animator().speed, 0.01f);
    d.ani.MStartIdleAnimation();
    d.w.step(2);
    EXPECT_EQ(d.animator().speed, 1.0f);
}

TEST(DogPose, GroundedPosesKeepThePawsOnTheFloorInEveryLook) {
    const char* states[] = {"IdleA",   "IdleB",   "IdleC",   "WalkBack", "HitLeft", "HitRight", "HitFront", "HitBack",
                            "SitDown", "Sitting", "StandUp", "StartEat", "Eating",  "EatEnd",   "Listen",   "Speak"};
    for (int look = 0; look < DogModel::kLookCount; ++look) {
        Dog d(look);
        const float size = DogModel::look(look).size;
        for (const char* state : states) {
            d.animator().play(state);
            for (int i = 0; i < 4; ++i) {
                d.w.advance(0.3);
                SCOPED_TRACE(std::string(state) + " look " + std::to_string(look) + " at " +
                             std::to_string(0.3 * (i + 1)));
                const float low = d.lowest() / size;
                EXPECT_GT(low, -0.02f) << "through the floor";
                EXPECT_LT(low, 0.02f) << "floating";
            }
        }
    }
}

TEST(DogPose, SittingLowersTheRumpKeepsTheFrontUpAndLoops) {
    Dog d;
    eng::Object& hip = d.part("LegBL");
    eng::Object& shoulder = d.part("LegFL");
    const float hipRest = hip.transform().position().y;
    const float shoulderRest = shoulder.transform().position().y;
    const float headRest = d.part("Head").transform().position().y;
    d.ani.MStartSitDown();
    d.w.advance(1.0);
    EXPECT_EQ(d.animator().currentStateName(), "Sitting");
    EXPECT_LT(hip.transform().position().y, 0.5f * hipRest) << "the back end is down";
    EXPECT_NEAR(shoulder.transform().position().y, shoulderRest, 0.02f) << "the front stands";
    EXPECT_GT(d.part("Head").transform().position().y, headRest - 0.03f);
    EXPECT_LT(d.pitch("LegBL"), -20.0f) << "the back legs fold forward";
    d.w.advance(4.0);
    EXPECT_EQ(d.animator().currentStateName(), "Sitting");
    d.ani.MStartStandUp();
    d.w.advance(1.5);
    EXPECT_EQ(d.animator().currentStateName(), "IdleA");
    EXPECT_NEAR(hip.transform().position().y, hipRest, 0.02f);
}

TEST(DogPose, ASwitchBlendsInsteadOfJumping) {
    // The front left leg mid-stride, then standing: with the blend it moves a little per frame,
    // without it the pose snaps.
    for (const float blend : {0.2f, 0.0f}) {
        Dog d;
        d.dog.getComponent<DogPose>()->blend_time = blend;
        d.ani.MStartWalk();
        d.w.advance(0.5);
        while (std::abs(d.pitch("LegFL")) < 15) d.w.step();
        const eng::Quat before = d.part("LegFL").transform().localRotation;
        d.ani.PlayAnimation("IdleA");
        d.w.step();
        const float change = degreesBetween(before, d.part("LegFL").transform().localRotation);
        if (blend > 0)
            EXPECT_LT(change, 5.0f);
        else
            EXPECT_GT(change, 10.0f) << "the check can see a jump";
    }
}

TEST(DogPose, APausedGameHoldsThePose) {
    Dog d;
    d.ani.MStartWalk();
    d.w.advance(0.3);
    d.w->time().setTimeScale(0);
    d.w.step();
    const std::vector<float> held = d.snapshot();
    d.ani.MStartSitDown(); // a switch while paused waits for time to run
    d.w.step(20);
    EXPECT_EQ(d.snapshot(), held);
    d.w->time().setTimeScale(1);
    d.w.step(3);
    EXPECT_NE(d.snapshot(), held);
}

} // namespace
} // namespace game
