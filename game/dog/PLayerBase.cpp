/*
 * Finds the dog's profile and animation driver on creation, keeping a profile assigned beforehand.
 */
#include "game/dog/PLayerBase.hpp"

#include "game/dog/PlayerAniController.hpp"
#include "game/dog/PlayerInfo.hpp"

namespace game {

void PLayerBase::onCreate() {
    if (!info) info = getComponent<PlayerInfo>();
    m_Animation = getComponent<PlayerAniController>();
}

} // namespace game
