/*
 * Reads and writes a furniture piece's bought flag in the save, keyed by DecorationName; without a
 * save manager the flag lives only in the object.
 */
#include "game/house/Decoration.hpp"

#include "game/frame/GameSaveManager.hpp"

namespace game {

void Decoration::InitDecationData() {
    if (GameSaveManager* save = Singleton<GameSaveManager>::Instance()) _isBuy = save->getGoodsIsBuy(DecorationName);
}

void Decoration::SetIsBuy(bool isBuy) {
    _isBuy = isBuy;
    if (GameSaveManager* save = Singleton<GameSaveManager>::Instance()) save->SaveGoodsIsBuy(DecorationName, isBuy);
}

} // namespace game
