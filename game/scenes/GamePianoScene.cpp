/*
 * Puts together the piano scene: a loading panel, a camera with a plain brown background, and one
 * object holding both the game frame and the touch script. The script gets three instruments and a
 * pointer to the frame, and the frame's back key calls into the script.
 */
#include "game/scenes/GamePianoScene.hpp"

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "game/content/SynthInstruments.hpp"
#include "game/minigames/MiniGameFrame.hpp"
#include "game/minigames/piano/PianoTouchScript.hpp"
#include "game/scenes/LoadingPanel.hpp"

namespace game {

void buildGamePianoScene(eng::World& world) {
    buildLoadingPanel(world);

    eng::Object& cameraObject = world.createObject("Camera");
    cameraObject.setTag("MainCamera");
    auto& camera = cameraObject.addComponent<eng::Camera>();
    camera.clear = eng::Camera::Clear::SolidColor;
    camera.backgroundColor = eng::Color::rgb(0x3E2619);

    eng::Object& piano = world.createObject("Piano");
    auto& frame = piano.addComponent<MiniGameFrame>();
    auto& script = piano.addComponent<PianoTouchScript>();
    script.Instrument1 = SynthInstruments::piano();
    script.Instrument2 = SynthInstruments::harp();
    script.Instrument3 = SynthInstruments::marimba();
    script.frame = &frame;
    // The back key pays and leaves at once: free play has nothing to confirm.
    frame.onBackKey = [ref = eng::Ref<PianoTouchScript>(&script)] {
        // If the script is already destroyed, the key press does nothing.
        eng::ifLive(ref, [](PianoTouchScript& p) { p.EndLittleGame(); });
    };
}

} // namespace game
