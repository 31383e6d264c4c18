#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiProgressBar.hpp"

namespace game {

// Changes scene behind a loading panel: the next scene loads in the background while a bar
// fills at most 0.01 per frame, so even an instant load reads as a short, steady progress.
// The scene object has a child "Camera" that draws the panel.
class SceneController : public eng::Clonable<SceneController> {
public:
    static eng::Ref<SceneController> instance;
    eng::Ref<eng::Object> _panel;
    eng::Ref<eng::UiProgressBar> mLoadingProgressBar;
    eng::Ref<eng::UiLabel> mLoadingPercentLabel; // "42%" beside the bar, when set
    // True until this scene starts its change; false means a load is under way.
    bool Is_Loading = true;
    std::shared_ptr<eng::AsyncOperation> op;

    // The wait before the load starts, and before the panel's camera goes after a scene starts.
    static constexpr float kPanelSeconds = 0.5f;
    static constexpr float kStep = 0.01f;

    void LoadingScene(const std::string& scene_nama);
    // LoadingScene on the live controller; nothing without one.
    static void Load(const std::string& scene) {
        if (instance) instance->LoadingScene(scene);
    }
    void SetLoadingPercentage(float value);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    eng::Object* camera() const;
    eng::Routine hideCameraAfterStart();
    eng::Routine loadInBackground(std::string sceneName);
};

} // namespace game
