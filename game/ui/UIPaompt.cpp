#include "game/ui/UIPaompt.hpp"

#include "game/dog/PlayerInfo.hpp"
#include "game/frame/ScreenRequests.hpp"

namespace game {

eng::Ref<UIPaompt> UIPaompt::instance;

void UIPaompt::onEnable() {
    links_.join(PlayerInfo::EnergyRanOut, [this](PlayerInfo&) { ShowPromptAlerm(1); });
    links_.join(ScreenRequests::StatPrompt, [this](int tag, float value) { ShowPrompt(tag, value); });
    links_.join(ScreenRequests::Alarm, [this](int kind) { ShowPromptAlerm(kind); });
}

void UIPaompt::onDisable() { links_.leaveAll(); }

} // namespace game
