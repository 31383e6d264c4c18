#include "game/frame/PrefsKey.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiPanel.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// A 200 x 200 panel at the given top-left corner, on a canvas of its own.
void addPanel(eng::World& world, const char* name, float x, bool builtIn) {
    eng::Object& canvas = world.createObject(name);
    canvas.addComponent<eng::UiCanvas>().builtIn = builtIn;
    eng::Object& panel = world.createObject(std::string(name) + "Panel", &canvas);
    panel.addComponent<eng::UiPanel>().place({x, 0, 200, 200});
}

class PointerOverInterface : public ::testing::Test {
protected:
    void SetUp() override {
        addPanel(w.world(), "BuiltIn", 0, true);
        addPanel(w.world(), "Game", 600, false);
        w.advance(1.0); // past the guard time after start
    }

    // Holds a touch at a screen point (y down) and answers while it is held.
    bool overInterfaceWhileHolding(eng::Vec2 at) {
        auto script = std::make_shared<eng::InputScript>();
        script->hold(0, at, 5);
        w->setInputScript(script);
        w.step(2);
        const bool over = PrefsKey::IsPointerOverInterface();
        w.step(6);
        w->setInputScript(nullptr);
        return over;
    }

    eng::test::TestWorld w;
};

TEST_F(PointerOverInterface, OnlyTouchesOverBuiltInWidgetsCount) {
    EXPECT_FALSE(PrefsKey::IsPointerOverInterface()); // no touch
    EXPECT_TRUE(overInterfaceWhileHolding({100, 100}));
    EXPECT_FALSE(overInterfaceWhileHolding({700, 100})); // a widget, but not of the built-in family
    EXPECT_FALSE(overInterfaceWhileHolding({400, 400}));
    EXPECT_FALSE(PrefsKey::IsPointerOverInterface());
}

TEST_F(PointerOverInterface, HalfASecondAfterTheMoreAppsPageClosed) {
    const auto now = static_cast<float>(w->time().realtime());
    PrefsKey::MoreCloseTime = now - 0.4f;
    EXPECT_TRUE(PrefsKey::IsPointerOverInterface());
    PrefsKey::MoreCloseTime = now - 0.6f;
    EXPECT_FALSE(PrefsKey::IsPointerOverInterface());
}

} // namespace
} // namespace game
