#include "game/frame/SceneController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiProgressBar.hpp"

namespace game {

eng::Ref<SceneController> SceneController::instance;

void SceneController::onCreate() { instance = this; }

void SceneController::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void SceneController::onStart() { startRoutine(hideCameraAfterStart()); }

eng::Object* SceneController::camera() const { return object().findChild("Camera"); }

eng::Routine SceneController::hideCameraAfterStart() {
    co_await eng::realSeconds(kPanelSeconds);
    // A change started in the meantime needs its panel.
    if (!Is_Loading) co_return;
    if (eng::Object* c = camera()) c->setActive(false);
}

void SceneController::LoadingScene(const std::string& scene_nama) {
    if (!Is_Loading) {
        world().log().info("Scene '" + scene_nama + "' asked for while another change is under way; ignored.");
        return;
    }
    if (!world().scenes().has(scene_nama)) {
        world().log().warning("Scene '" + scene_nama + "' is not part of this build.");
        return;
    }
    if (eng::Object* c = camera()) c->setActive(true);
    Is_Loading = false;
    startRoutine(loadInBackground(scene_nama));
}

eng::Routine SceneController::loadInBackground(std::string sceneName) {
    eng::ifLive(_panel, [](eng::Object& p) { p.setActive(true); });
    SetLoadingPercentage(0);
    const double shownAt = world().time().realtime();
    // The panel is on the screen before the new scene is built (in one long frame), and that
    // frame is spent inside the panel's half second instead of after it.
    co_await eng::endOfFrame();
    op = world().loadSceneAsync(sceneName);
    if (op) op->allowSceneActivation = false;
    // Real time: a change asked for while the game is paused must still happen.
    const double waited = world().time().realtime() - shownAt;
    co_await eng::realSeconds(std::max(0.0f, kPanelSeconds - static_cast<float>(waited)));
    co_await eng::endOfFrame(); // the bar moves at the ends of frames, one step each

    if (!op) {
        eng::ifLive(_panel, [](eng::Object& p) { p.setActive(false); });
        if (eng::Object* c = camera()) c->setActive(false);
        Is_Loading = true;
        co_return;
    }

    // Counted in whole hundredths so the shown value moves by exactly one step per frame.
    int shown = 0;
    auto hundredths = [](float progress) { return static_cast<int>(std::floor(progress * 100.0f + 1e-4f)); };
    while (op->progress() < 0.9f) {
        const int target = hundredths(op->progress());
        while (shown < target) {
            ++shown;
            SetLoadingPercentage(static_cast<float>(shown) * kStep);
            co_await eng::endOfFrame();
        }
        if (op->progress() < 0.9f) co_await eng::endOfFrame();
    }
    while (shown < 100) {
        ++shown;
        SetLoadingPercentage(static_cast<float>(shown) * kStep);
        co_await eng::endOfFrame();
    }
    op->allowSceneActivation = true;
}

void SceneController::SetLoadingPercentage(float value) {
    eng::ifLive(mLoadingProgressBar, [value](eng::UiProgressBar& bar) { bar.value = value; });
    eng::ifLive(mLoadingPercentLabel, [value](eng::UiLabel& label) {
        label.text = std::to_string(static_cast<int>(std::lround(value * 100.0f))) + "%";
    });
}

} // namespace game
