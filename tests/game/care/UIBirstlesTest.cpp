#include "game/care/UIBirstles.hpp"

#include <memory>

#include <gtest/gtest.h>

#include "engine/input/InputScript.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/ui/UIIndoorManager.hpp"
#include "tests/game/dog/LifeRoom.hpp"

namespace game {
namespace {

using test::LifeRoom;
using State = LifeRoom::State;

// The living room's brushing panel, opened over a picked DogA that is being brushed.
struct Brushing {
    LifeRoom r;
    eng::Object* panel = nullptr;
    eng::Object* dogPanel = nullptr;
    UIBirstles* ui = nullptr;

    Brushing() {
        r.noSpots();
        r.roster().SetCurrentPLayer(0, false);
        // A player who has been through the first-run guide.
        if (eng::Object* guide = r.w->find("UIGuide")) guide->setActive(false);
        UIIndoorManager& panels = *UIIndoorManager::instance;
        panel = panels._uibirstles.get();
        dogPanel = panels._uiplayer.get();
        r.ai().ChangeToBristles();
        panels.SetUIBirstlesVisible();
        ui = panel->getComponent<UIBirstles>();
        r.w.step();
    }
    float bar() { return ui->_slider->value; }
    bool markShown() { return ui->_ca_effect->object().activeSelf(); }
    // Rubs the dog for the given time, a new point every frame.
    void rub(double seconds) {
        const int frames = static_cast<int>(seconds / eng::test::TestWorld::kStep);
        for (int f = 0; f < frames; ++f) {
            r.ai().TouchMoveBody({600.0f + static_cast<float>(f % 30), 300, 0});
            r.w.step();
        }
    }
};

TEST(UIBirstles, TheBarFollowsTheBrushingAndClosesThePanelWhenFull) {
    Brushing b;
    EXPECT_EQ(b.bar(), 0);
    b.rub(5);
    EXPECT_NEAR(b.bar(), 0.5f, 0.02f);
    EXPECT_TRUE(b.panel->activeSelf());
    EXPECT_EQ(b.r.coins(), 200);
    // Holding the finger still adds nothing.
    for (int f = 0; f < 60; ++f) {
        b.r.ai().TouchMoveBody({700, 300, 0});
        b.r.w.step();
    }
    EXPECT_NEAR(b.bar(), 0.5f, 0.02f);
    b.rub(5.2);
    EXPECT_FALSE(b.panel->activeSelf()) << "closed at a full bar";
    EXPECT_TRUE(b.dogPanel->activeSelf()) << "back to the dog panel";
    EXPECT_TRUE(b.r.info().IsBirstles());
    EXPECT_EQ(b.r.coins(), 202);
}

TEST(UIBirstles, TheBrushMarkFollowsAMovingFingerAndGoesJustAfterItLifts) {
    Brushing b;
    // Screenshot pixels: a rub across the middle for 20 frames, then the finger lifts.
    b.r.w->setInputScript(std::make_shared<eng::InputScript>(eng::InputScript().drag(0, {560, 420}, {720, 420}, 20)));
    b.r.w.step(10);
    EXPECT_TRUE(b.markShown());
    const eng::Vec2 at = b.ui->_ca_effect->position();
    b.r.w.step(5);
    EXPECT_GT(b.ui->_ca_effect->position().x, at.x) << "it follows the finger";
    b.r.w.step(6); // lifted
    b.r.w.advance(0.3);
    EXPECT_TRUE(b.markShown());
    b.r.w.advance(0.15);
    EXPECT_FALSE(b.markShown());
}

TEST(UIBirstles, AFingerThatOnlyRestsShowsNoBrushMark) {
    Brushing b;
    b.r.w->setInputScript(std::make_shared<eng::InputScript>(eng::InputScript().hold(0, {640, 420}, 60)));
    b.r.w.step(30);
    EXPECT_FALSE(b.markShown());
}

} // namespace
} // namespace game
