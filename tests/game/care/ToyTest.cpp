#include <gtest/gtest.h>

#include "engine/nav/NavAgent.hpp"
#include "game/care/Toy.hpp"
#include "game/care/ToyMove.hpp"
#include "game/care/ToyNudge.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/frame/FlowWorld.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// A toy falls ever faster and then rests exactly on its floor point; its parts are on the
// ray-ignoring layer.
TEST(ToyMove, FallsAndSettlesOnItsFloorPoint) {
    eng::test::TestWorld w;
    eng::Object& toy = w->createObject("Ball");
    eng::Object& part = w->createObject("Part", &toy);
    toy.transform().setPosition({1, 2, 3});
    auto& drop = toy.addComponent<ToyMove>();
    drop.character = &toy;
    drop.floorPosition = {1, 0.2f, 3};
    w.step(5);
    EXPECT_EQ(part.layer(), 2);
    const float early = toy.transform().position().y;
    EXPECT_LT(early, 2.0f);
    w.step(5);
    const float later = toy.transform().position().y;
    EXPECT_GT(early - later, 2.0f - early) << "it speeds up";
    w.advance(2);
    EXPECT_EQ(toy.transform().position(), drop.floorPosition);
    EXPECT_EQ(drop.ySpeed, 0);
}

// The room shows the toys the player owns only; a dog walking into one pushes it ahead, and a
// tap on it plays without paying anything.
TEST(Toy, OwnedToysShowInTheRoomAndTheDogsPushThem) {
    test::FlowWorld f;
    Singleton<GameSaveManager>::Instance()->SaveGoodsIsBuy("Ball", true);
    f.startIn("Scene_LivingRoom");
    f.w.advance(1);
    EXPECT_EQ(f.w->find("Bone"), nullptr);
    eng::Object* ball = f.w->find("Ball");
    ASSERT_NE(ball, nullptr);
    const eng::Vec3 rest = ball->transform().position();

    PLayerBase& dog = *PlayerIndoorManager::instance->GetCurrentPlayer(0);
    dog.getComponent<eng::NavAgent>()->setEnabled(false); // placed by hand here
    dog.transform().setPosition(rest + eng::Vec3{0.5f, -rest.y, 0});
    f.w.step();
    const eng::Quat before = ball->transform().rotation();
    dog.transform().setPosition(rest + eng::Vec3{0.2f, -rest.y, 0}); // walks into it from the right
    f.w.step(2);
    const eng::Vec3 pushed = ball->transform().position();
    EXPECT_LT(pushed.x, rest.x - 0.1f) << "pushed away from the dog";
    EXPECT_NEAR(pushed.y, rest.y, 1e-4f) << "still on the floor";
    EXPECT_NE(ball->transform().rotation(), before) << "the ball rolls";

    const int coins = Singleton<GameSaveManager>::Instance()->getCurrentCoin();
    ball->getComponent<Toy>()->Click();
    f.w.advance(0.5);
    EXPECT_EQ(Singleton<GameSaveManager>::Instance()->getCurrentCoin(), coins);
}

} // namespace
} // namespace game
