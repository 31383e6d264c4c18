/*
 * Swaps the current dog between the room and the belt. Show stops the dog's own movement, saves
 * its pose and sets it on the belt in its walk; Hide gives the controls back, closes the panel and
 * returns the dog to that pose. Hide relies on a Show before it, as it restores whatever was last
 * saved.
 */
#include "game/ui/UIPlayPaoBU.hpp"

#include "engine/nav/NavAgent.hpp"
#include "game/dog/PLayerBase.hpp"
#include "game/dog/PLayerMove.hpp"
#include "game/dog/PlayerAniController.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/frame/AudioManager.hpp"

namespace game {

namespace {
PLayerBase* currentDog() {
    PlayerIndoorManager* roster = PlayerIndoorManager::instance.get();
    return roster ? roster->GetCurrentPlayer() : nullptr;
}

void setActive(const eng::Ref<eng::Object>& o, bool on) {
    eng::ifLive(o, [on](eng::Object& x) { x.setActive(on); });
}

void setMoving(PLayerBase& dog, bool on) {
    if (auto* agent = dog.getComponent<eng::NavAgent>()) agent->setEnabled(on);
    if (auto* move = dog.getComponent<PLayerMove>()) move->setEnabled(on);
}
} // namespace

void UIPlayPaoBU::Show(eng::Object& position) {
    setActive(_ControlPad, false);
    setActive(_UiPlayerMove, false);
    PLayerBase* dog = currentDog();
    if (!dog) return;
    setMoving(*dog, false);
    eng::Transform& t = dog->transform();
    // Has to be read before the two lines below overwrite the pose with the belt's.
    _last_position = {t.position(), t.rotation()};
    t.setPosition(position.transform().position());
    t.setEulerAngles(position.transform().eulerAngles());
    eng::ifLive(dog->m_Animation, [](PlayerAniController& a) { a.MStartWalk(); });
}

void UIPlayPaoBU::Back() {
    AudioManager::PlayButtonClick();
    Hide();
}

void UIPlayPaoBU::Hide() {
    setActive(_ControlPad, true);
    setActive(_UiPlayerMove, true);
    // The controls come back and the panel closes even with no current dog.
    object().setActive(false);
    PLayerBase* dog = currentDog();
    if (!dog) return;
    setMoving(*dog, true);
    dog->transform().setPosition(_last_position.position);
    dog->transform().setRotation(_last_position.rotation);
    eng::ifLive(dog->m_Animation, [](PlayerAniController& a) { a.MStartIdleAnimation(); });
}

} // namespace game
