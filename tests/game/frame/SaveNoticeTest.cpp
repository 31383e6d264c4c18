/*
 * Raises the notice in one scene, loads another, then checks that the notice is still there with
 * its text, and that OK removes it, leaves the scene alone and asks to quit just when the flag was
 * set.
 */
#include "game/frame/SaveNotice.hpp"

#include <gtest/gtest.h>

#include "engine/ui/UiLabel.hpp"
#include "game/frame/FlowWorld.hpp"

namespace game::test {
namespace {

TEST(SaveNotice, StaysOverTheScenesUntilOkAndQuitsOnlyWhenAskedTo) {
    for (const bool quitOnClose : {false, true}) {
        SCOPED_TRACE(quitOnClose);
        FlowWorld f;
        f.startIn("Scene_Loading");
        SaveNotice::show(f.w.world(), "Progress will not be saved.", quitOnClose);
        f.startIn("Scene_LivingRoom");
        eng::Object* notice = f.w->find("SaveNotice");
        ASSERT_NE(notice, nullptr) << "kept across scene loads";
        // A missing Card gives null here, so the assertion below reports it instead of the test
        // dereferencing null.
        eng::Object* text = notice->findChild("Card") ? notice->findChild("Card")->findChild("Text") : nullptr;
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getComponent<eng::UiLabel>()->text, "Progress will not be saved.");

        f.tap("ButtonOk");
        EXPECT_EQ(f.w->find("SaveNotice"), nullptr);
        EXPECT_EQ(f.w->quitRequested(), quitOnClose);
        EXPECT_EQ(f.w->activeSceneName(), "Scene_LivingRoom");
    }
}

} // namespace
} // namespace game::test
