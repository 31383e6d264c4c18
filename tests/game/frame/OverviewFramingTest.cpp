#include "game/frame/OverviewFraming.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Backend.hpp"
#include "engine/render/Camera.hpp"
#include "game/scenes/GameScenes.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// The living room's overview at the window shapes of phones and tablets: every piece of the
// room is in the picture (below the top bar), and the room fills the picture's width or height.
TEST(OverviewFraming, TheMapCameraHoldsTheWholeRoomFromFourThirdsToTwentyOneNinths) {
    struct Case {
        const char* what;
        eng::Vec2 size;
    } const cases[] = {{"4:3 tablet at 800x600", {800, 600}},
                       {"16:9", {1280, 720}},
                       {"19.5:9 phone", {2340, 1080}},
                       {"21:9", {2520, 1080}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::HeadlessBackend screen(c.size);
        eng::test::TestWorld w;
        w->setBackend(&screen);
        registerGameScenes(w.world());
        w.loadNow("Scene_LivingRoom");
        w.step();
        eng::Object* map = w->find("MapCamera");
        ASSERT_NE(map, nullptr);
        const eng::Camera& camera = *map->getComponent<eng::Camera>();
        const float topBar = c.size.y * map->getComponent<OverviewFraming>()->topReserve;

        float left = c.size.x, right = 0, bottom = c.size.y, top = 0;
        for (const char* name : {"TV", "Bathtub", "TowelRack", "Bookshelf", "PlantFront", "PlantCorner", "Kennel0",
                                 "Kennel7", "Lamp", "Treadmill", "WallBack", "DoorStore", "DoorTalk"}) {
            SCOPED_TRACE(name);
            eng::Object* piece = w->find(name);
            ASSERT_NE(piece, nullptr);
            const eng::Vec3 p = camera.worldToScreenPoint(piece->transform().position());
            EXPECT_GT(p.z, 0);
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, c.size.x);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, c.size.y - topBar) << "under the top bar";
        }
        // The floor's front corners and the back wall's top: the room's outline.
        for (const eng::Vec3 corner :
             {eng::Vec3{-6, 0, -2.8f}, eng::Vec3{6, 0, -2.8f}, eng::Vec3{-6, 2.6f, 4.5f}, eng::Vec3{6, 2.6f, 4.5f}}) {
            const eng::Vec3 p = camera.worldToScreenPoint(corner);
            left = std::min(left, p.x), right = std::max(right, p.x);
            bottom = std::min(bottom, p.y), top = std::max(top, p.y);
        }
        EXPECT_GE(left, 0);
        EXPECT_LE(right, c.size.x);
        EXPECT_GE(bottom, 0);
        EXPECT_LE(top, c.size.y - topBar + 1);
        // The camera looks down at the room from the front, so only one side is ever tight.
        const bool fillsWidth = right - left > 0.75f * c.size.x;
        const bool fillsHeight = top - bottom > 0.75f * (c.size.y - topBar);
        EXPECT_TRUE(fillsWidth || fillsHeight) << "the room is lost in the middle of the picture";
    }
}

} // namespace
} // namespace game
