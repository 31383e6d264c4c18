#include "game/scenes/TownPickups.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UiLabel.hpp"
#include "game/care/Coin.hpp"
#include "game/care/SpecilFood.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/world/UIOutDoor.hpp"
#include "tests/game/world/OutDoorTown.hpp"

namespace game {
namespace {

GameSaveManager& save() { return *Singleton<GameSaveManager>::Instance(); }

template <typename T>
T* pickupNamed(eng::World& world, const std::string& name) {
    for (T* p : world.findObjectsOfType<T>())
        if (p->object().name() == name) return p;
    return nullptr;
}

// The walked dog runs over a coin on the pavement and into a treat in the park: the coin pays
// one, counted on the walk's panel, the treat raises its stat by 10; going back over the same
// spots, or standing on them, pays nothing more.
TEST(TownPickups, TheWalkedDogCollectsACoinAndATreatOnce) {
    test::OutDoorTown town;
    Coin* coin = pickupNamed<Coin>(town.w.world(), "Coin0");
    SpecilFood* treat = pickupNamed<SpecilFood>(town.w.world(), "TreatEnergy");
    ASSERT_TRUE(coin && treat);
    ASSERT_TRUE(coin->object().activeSelf() && treat->object().activeSelf()) << "a fresh install puts every treat out";
    town.info().SetEnergy(-50);
    const float energy = town.info().GetEnergy();
    const int coins = save().getCurrentCoin();

    auto ground = [](eng::Object& o) {
        eng::Vec3 p = o.transform().position();
        p.y = 0;
        return p;
    };
    const eng::Vec3 coinSpot = ground(coin->object()), treatSpot = ground(treat->object());
    for (int visit = 0; visit < 2; ++visit) {
        town.placeDog(coinSpot);
        town.w.step(10);
        town.placeDog(treatSpot);
        town.w.step(10);
        town.placeDog(treatSpot + eng::Vec3{3, 0, 0}); // off again, so a return is a fresh touch
    }
    EXPECT_FALSE(coin->object().activeSelf());
    EXPECT_FALSE(treat->object().activeSelf());
    EXPECT_EQ(save().getCurrentCoin(), coins + 1);
    EXPECT_FLOAT_EQ(town.info().GetEnergy(), energy + 10);
    EXPECT_EQ(UIOutDoor::instance->_label->text, "1");
    EXPECT_FALSE(treat->IsUnLock()) << "used up until the daily refill";
}

} // namespace
} // namespace game
