/*
 * Reads and writes a toy's bought flag through the save manager; without one, the flag lives only
 * in this object.
 */
#include "game/care/ToyBase.hpp"

#include "game/frame/GameSaveManager.hpp"

namespace game {

void ToyBase::InitToyData() {
    if (GameSaveManager* save = Singleton<GameSaveManager>::Instance()) _isBuy = save->getGoodsIsBuy(ToyName);
}

void ToyBase::SetIsBuy(bool isBuy) {
    _isBuy = isBuy;
    if (GameSaveManager* save = Singleton<GameSaveManager>::Instance()) save->SaveGoodsIsBuy(ToyName, isBuy);
}

} // namespace game
