/*
 * Assembles the camera view: scene flow and sound, a fixed camera with backdrop and sun, the dogs,
 * and a back button over them. The dogs are created in catalogue order and handed to one
 * ArManager, which holds them as a list. Leaving goes through ArBackButton, where the button and
 * the Escape key share one method.
 */
#include "game/scenes/ArgumentedRealityScene.hpp"

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/content/DogCatalogue.hpp"
#include "game/content/DogModel.hpp"
#include "game/content/Style.hpp"
#include "game/content/TownModels.hpp"
#include "game/dog/PLayerBase.hpp"
#include "game/dog/PlayerAniController.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/SceneController.hpp"
#include "game/scenes/LoadingPanel.hpp"
#include "game/scenes/SceneAudio.hpp"
#include "game/world/ArManager.hpp"

namespace game {

namespace {
using namespace style;
using eng::Color;
using eng::Object;
using eng::Vec3;

// The view's way home: straight back to the living room, also on Escape.
class ArBackButton : public eng::Clonable<ArBackButton> {
public:
    // A click and Escape can both arrive before the scene changes. left_ is set on the first and
    // never cleared, so the click sound and the load request happen once.
    void Back() {
        if (left_) return;
        left_ = true;
        AudioManager::PlayButtonClick();
        eng::ifLive(SceneController::instance, [](SceneController& c) { c.LoadingScene("Scene_LivingRoom"); });
    }
    void onUpdate() override {
        if (world().input().keyDown(eng::Key::Escape)) Back();
    }

private:
    bool left_ = false;
};
} // namespace

void buildArgumentedRealityScene(eng::World& world) {
    buildSceneFlow(world, "Scene_LivingRoom");
    buildAudioManager(world, {"music_house"});

    Object& cameraObject = world.createObject("ArCamera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().localPosition = {0, 1.0f, -3.4f};
    // lookAt works from the current position, so the position has to be set first.
    cameraObject.transform().lookAt({0, 0.55f, 0.5f});
    auto& camera = cameraObject.addComponent<eng::Camera>();
    camera.fieldOfView = 42;
    camera.nearClip = 0.1f;
    camera.farClip = 30;
    camera.clear = eng::Camera::Clear::SolidColor;
    camera.backgroundColor = Color::rgb(0x9FD8F5);

    Object& backdrop = world.createObject("Backdrop");
    // Six units in front of the camera (from z -3.4 to 2.6), well inside the far clip of 30.
    backdrop.transform().localPosition = {0, 0, 2.6f};
    auto& painted = backdrop.addComponent<eng::MeshRenderer>(TownModels::Backdrop({12, 6}));
    painted.castShadows = false;

    Object& sun = world.createObject("Sun");
    sun.transform().setLocalEulerAngles({45, -25, 0});
    auto& light = sun.addComponent<eng::Light>();
    light.color = Color::rgb(0xFFF1DC);
    light.intensity = 0.85f;
    light.ambientColor = Color::rgb(0xFFE6CC);
    light.ambientIntensity = 0.8f;
    light.shadowStrength = 0.4f;

    Object& managerObject = world.createObject("ArManager");
    auto& manager = managerObject.addComponent<ArManager>();
    for (int i = 0; i < DogCatalogue::kCount; ++i) {
        // The letter follows the index, so 0 gives DogA and 2 gives DogC. PlayerName repeats the
        // object's name.
        Object& dog = world.createObject(std::string("Dog") + static_cast<char>('A' + i));
        dog.transform().setLocalEulerAngles({0, 200, 0}); // three-quarters toward the camera
        dog.addComponent<PlayerInfo>().PlayerName = dog.name();
        auto& animations = dog.addComponent<PlayerAniController>();
        auto& base = dog.addComponent<PLayerBase>();
        DogModel::Build(world, dog, i);
        // Read only after DogModel::Build: nothing earlier in this loop gives the dog an Animator.
        animations.gameobj_animtor = dog.getComponent<eng::Animator>();
        // Appended once per pass, so the position in _player_move equals the catalogue index i.
        manager._player_move.emplace_back(&base);
    }

    eng::UiCanvas& canvas = style::canvas(world, "ArCanvas");
    Object& root = canvas.object();
    auto& back = root.addComponent<ArBackButton>();
    eng::UiButton& button = iconButton(root, "ButtonBack", {54, 54}, "back", ButtonKind::Secondary, 60);
    // The icon is recoloured only if the button has a child of that name.
    if (auto* i = button.object().findChild("Icon")) i->getComponent<eng::UiImage>()->color = palette::ink;
    button.addListener(back, &ArBackButton::Back);
}

} // namespace game
