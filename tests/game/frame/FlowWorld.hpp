#pragma once
#include <memory>
#include <string>

#include "engine/core/World.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/ui/UiWidget.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/frame/PhoneOrientChanger.hpp"
#include "game/frame/SceneController.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/scenes/LoadingPanel.hpp"
#include "support/FakeAdSdk.hpp"
#include "support/TestWorld.hpp"

namespace game::test {

// The game's scenes with the fake advert SDKs, plus bare stand-ins (a loading panel and a back
// button, nothing else) for the scenes this build does not have yet.
struct FlowWorld {
    static constexpr const char* kStandIns[] = {"Scene_Talking", "Scene_OutDoor", "LittleGameSelector",
                                                "Scene_ArgumentedReality", "Scene_Runner"};
    eng::test::TestWorld w;
    std::shared_ptr<eng::test::FakeAdSdk> sdk = std::make_shared<eng::test::FakeAdSdk>();

    FlowWorld() {
        w->clock().set({2024, 5, 10, 12, 0, 0});
        w->provide<eng::AdSdkVideo>(sdk);
        w->provide<eng::AdSdkDisplay>(sdk);
        registerGameScenes(w.world());
        for (const char* name : kStandIns) w->scenes().add(name, [](eng::World& world) { buildSceneFlow(world); });
    }

    // Loads a scene directly and lets its components start.
    // The first-run guide's cards count as seen, so the back button is the scene's.
    void startIn(const std::string& scene) {
        for (int n = 0; n < 7; ++n) w->prefs().setInt("ShowGuide" + std::to_string(n), 1);
        w.loadNow(scene);
        w.step();
    }
    // The ad service finishes its set-up; an interstitial is loaded when asked for.
    void startAds(bool interstitialReady) {
        sdk->completeStart();
        if (interstitialReady) sdk->fillInterstitial();
    }
    // Steps until the scene is active; the number of frames it took, or -1 past the limit.
    int stepUntilActive(const std::string& scene, int maxFrames = 400) {
        for (int frames = 0; frames <= maxFrames; ++frames) {
            if (w->activeSceneName() == scene) return frames;
            w.step();
        }
        return -1;
    }
    bool panelShown() const {
        SceneController* c = SceneController::instance.get();
        return c && c->_panel && c->_panel->activeInHierarchy();
    }
    // Taps the middle of a widget as a player would. Taps in the first half second of the run
    // count as the closing tap of the more-apps page, so the run is past that first.
    void tap(const std::string& objectName) {
        if (w->time().realtime() < 0.6) w.advance(0.6 - w->time().realtime());
        eng::Object* o = w->find(objectName);
        if (!o) throw std::runtime_error("no object " + objectName);
        const eng::UiRect r = o->getComponent<eng::UiWidget>()->screenBounds();
        w->setInputScript(
            std::make_shared<eng::InputScript>(eng::InputScript().tap(0, {r.x + r.w / 2, r.y + r.h / 2})));
        w.step(3);
    }
    void holdBack(int frames) {
        w->setInputScript(std::make_shared<eng::InputScript>(
            eng::InputScript().key(0, eng::Key::Escape, static_cast<std::uint64_t>(frames))));
        w.step(frames + 1);
    }
};

} // namespace game::test
