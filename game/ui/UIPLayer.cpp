#include "game/ui/UIPLayer.hpp"

#include "game/dog/PlayerInfo.hpp"
#include "game/frame/GameSaveManager.hpp"

namespace game {

eng::Ref<UIPLayer> UIPLayer::instance;

void UIPLayer::onEnable() {
    links_.join(GameSaveManager::StockChanged, [this] { ChangeUIItem(); });
    links_.join(PlayerInfo::StatsChanged, [this](PlayerInfo&) { ChangeUIItem(); });
    links_.join(PlayerInfo::EnergyChanged, [this](PlayerInfo&) { ChangeUIItem(); });
}

void UIPLayer::onDisable() { links_.leaveAll(); }

} // namespace game
