/*
 * Presses buttons directly through their click method and checks which clip the audio pool is
 * playing afterwards. The pool is stopped before each press or reward, so a sound found playing
 * was started by that action and not by an earlier one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/scenes/GameScenes.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// Stops every source by its index, whichever clip it holds.
void silenceThePool() {
    for (int i = 0; i < AudioManager::kPoolSize; ++i) AudioManager::GetPLayAudioSource(i)->stop();
}

// Every button of the menu and the room, hidden panels' included, answers a press with the click;
// a dog shop's buy button answers with the coin sound instead, bought or not.
TEST(ButtonClickSound, EveryButtonPressClicks) {
    for (const char* scene : {"Scene_Loading", "Scene_LivingRoom"}) {
        SCOPED_TRACE(scene);
        eng::test::TestWorld w;
        registerGameScenes(w.world());
        w.loadNow(scene);
        w.advance(0.6);
        ASSERT_TRUE(AudioManager::instance);
        ASSERT_TRUE(AudioManager::instance->buttonClick) << "the scene's manager has the click";
        std::vector<eng::UiButton*> buttons;
        // The list is completed before the first click, so panels that open or close later do not
        // change which buttons are pressed.
        for (eng::UiCanvas* canvas : w->findObjectsOfType<eng::UiCanvas>())
            for (eng::UiButton* b : canvas->object().getComponentsInChildren<eng::UiButton>(true))
                if (b->interactable) buttons.push_back(b);
        // Keeps the loop below from passing on an empty or nearly empty list.
        EXPECT_GE(buttons.size(), 4u);
        for (eng::UiButton* b : buttons) {
            SCOPED_TRACE(b->object().name());
            silenceThePool();
            b->click();
            const eng::Object* card = b->object().parent();
            // rfind with position 0 is a prefix test, so every card whose name begins with ShopRow
            // counts; a button without a parent is an ordinary one.
            const bool buysADog = card && card->name().rfind("ShopRow", 0) == 0;
            EXPECT_TRUE(AudioManager::GetAudioIsPlay(buysADog ? AudioManager::instance->getCoin
                                                              : AudioManager::instance->buttonClick));
        }
    }
}

TEST(ButtonClickSound, TheCareRewardPlaysTheCoinSound) {
    eng::test::TestWorld w;
    registerGameScenes(w.world());
    w.loadNow("Scene_LivingRoom");
    w.advance(0.6);
    silenceThePool();
    PlayerIndoorManager::instance->ShowReward();
    EXPECT_TRUE(AudioManager::GetAudioIsPlay(AudioManager::instance->getCoin));
}

} // namespace
} // namespace game
