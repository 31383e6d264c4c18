/*
 * Checks the life of the one GameSaveManager reached through Singleton: made on first use or
 * picked up from the scene, kept across scene loads, and not made again once destroyed until a new
 * TestWorld starts over. The tests tell these outcomes apart by comparing pointers, counting
 * objects and reading the log, where a wrong path would leave a warning or an error.
 */
#include "game/frame/Singleton.hpp"

#include <gtest/gtest.h>

#include "game/frame/GameSaveManager.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// Both messages are compared whole, so wording, spacing and spelling must match what Singleton
// logs.
constexpr const char* kDestroyedWarning = "[Singleton] Instance 'GameSaveManager' already destroyed on application "
                                          "quit. Won't create again - returning null.";
constexpr const char* kDuplicateError =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the scene "
    "might fix it.";

void registerTwoRooms(eng::test::TestWorld& w) {
    w->scenes().add("RoomA", [](eng::World&) {});
    w->scenes().add("RoomB", [](eng::World&) {});
}

TEST(Singleton, CreatedOnFirstUseAndKeptAcrossLoads) {
    eng::test::TestWorld w;
    registerTwoRooms(w);
    w.loadNow("RoomA");
    GameSaveManager* first = Singleton<GameSaveManager>::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name(), "(singleton) GameSaveManager");
    EXPECT_EQ(Singleton<GameSaveManager>::Instance(), first);

    w.loadNow("RoomB");
    w.loadNow("RoomA");
    eng::Ref<GameSaveManager> kept(first);
    EXPECT_TRUE(kept);
    EXPECT_EQ(Singleton<GameSaveManager>::Instance(), first);
    // The loads must not have left a second copy beside the first.
    EXPECT_EQ(w->findObjectsOfType<GameSaveManager>().size(), 1u);
    EXPECT_EQ(w.log().count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0);
}

TEST(Singleton, CreatedWhileASceneIsBuiltStillRunsAndSurvives) {
    eng::test::TestWorld w;
    eng::Ref<GameSaveManager> seen;
    // The first use falls inside the scene's builder, where the new object could be taken for part
    // of that scene. It must still be enabled, and alive after Other has replaced Room.
    w->scenes().add("Room", [&seen](eng::World&) { seen = Singleton<GameSaveManager>::Instance(); });
    w->scenes().add("Other", [](eng::World&) {});
    w.loadNow("Room");
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->isActiveAndEnabled());
    w.loadNow("Other");
    EXPECT_TRUE(seen);
    EXPECT_EQ(Singleton<GameSaveManager>::Instance(), seen.get());
}

// Pays from its destroy hook, as a scene object leaving with its scene might.
class PaysOnLeaving : public eng::Clonable<PaysOnLeaving> {
public:
    // Instance() answers null once the store has been destroyed; the payment is then dropped.
    void onDestroy() override {
        if (GameSaveManager* save = Singleton<GameSaveManager>::Instance()) save->AddCurrentCoin(5);
    }
};

TEST(Singleton, TheStoreOutlivesTheScenesThatUseIt) {
    eng::test::TestWorld w;
    w->scenes().add("RoomA", [](eng::World& world) { world.createObject("Leaver").addComponent<PaysOnLeaving>(); });
    w->scenes().add("RoomB", [](eng::World&) {});
    // Created before RoomA loads, so the hook finds an existing store when RoomB replaces that
    // scene.
    ASSERT_NE(Singleton<GameSaveManager>::Instance(), nullptr);
    w.loadNow("RoomA");
    w.loadNow("RoomB");
    // A fresh store holds 200 coins, and the leaving object adds 5 once.
    EXPECT_EQ(Singleton<GameSaveManager>::Instance()->getCurrentCoin(), 205);
    EXPECT_EQ(w.log().count(eng::LogLevel::Warning), 0);
}

TEST(Singleton, AnInstanceInASceneIsUsedAndOutlivesThatScene) {
    eng::test::TestWorld w;
    registerTwoRooms(w);
    w.loadNow("RoomA");
    // Placed by hand in RoomA: the first Instance() call must take this one instead of creating
    // another, and it must then stay alive when RoomB loads.
    GameSaveManager& placed = w->createObject("Save").addComponent<GameSaveManager>();
    EXPECT_EQ(Singleton<GameSaveManager>::Instance(), &placed);
    w.loadNow("RoomB");
    eng::Ref<GameSaveManager> ref(placed);
    ASSERT_TRUE(ref);
    EXPECT_EQ(Singleton<GameSaveManager>::Instance(), ref.get());
    EXPECT_EQ(w.log().count(eng::LogLevel::Warning), 0);
}

TEST(Singleton, MoreThanOneLogsAnErrorAndUsesTheFirst) {
    eng::test::TestWorld w;
    w->log().setEchoToStderr(false); // the error is expected here
    GameSaveManager& a = w->createObject("SaveA").addComponent<GameSaveManager>();
    GameSaveManager& b = w->createObject("SaveB").addComponent<GameSaveManager>();
    EXPECT_EQ(Singleton<GameSaveManager>::Instance(), &a);
    // Exactly one error, from the single call above.
    EXPECT_EQ(w.log().lines(eng::LogLevel::Error), std::vector<std::string>{kDuplicateError});

    // Losing the spare copy does not end access to the store.
    w->destroy(b.object());
    w.step();
    // Destroying b must not set the state that makes Instance() answer null, since a is the copy
    // in use.
    EXPECT_EQ(Singleton<GameSaveManager>::Instance(), &a);
    EXPECT_EQ(w.log().count(eng::LogLevel::Warning), 0);
}

TEST(Singleton, NoneOnceDestroyedUntilTheNextRun) {
    {
        // The inner scope ends this world before the next one is made, which separates the two
        // runs.
        eng::test::TestWorld w;
        GameSaveManager* save = Singleton<GameSaveManager>::Instance();
        ASSERT_NE(save, nullptr);
        w->destroy(save->object());
        w.step();
        // Counted after the step that completes the destruction, so a replacement made by the
        // calls below would raise the number.
        const std::size_t objects = w->objectCount();
        EXPECT_EQ(Singleton<GameSaveManager>::Instance(), nullptr);
        EXPECT_EQ(Singleton<GameSaveManager>::Instance(), nullptr);
        EXPECT_EQ(w->objectCount(), objects); // nothing new was created
        // One warning for each refused call, hence two.
        EXPECT_EQ(w.log().lines(eng::LogLevel::Warning),
                  (std::vector<std::string>{kDestroyedWarning, kDestroyedWarning}));
    }
    // A new engine run starts with no instance and no quitting flag.
    eng::test::TestWorld w;
    GameSaveManager* save = Singleton<GameSaveManager>::Instance();
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->isActiveAndEnabled());
    EXPECT_EQ(w.log().count(eng::LogLevel::Warning), 0);
}

} // namespace
} // namespace game
