#pragma once
#include "engine/core/Component.hpp"
#include "game/frame/EventLinks.hpp"

namespace game {

// The prompts and alerts. While on show it answers the stat prompts and alarms the game asks
// for, and warns when a dog's energy runs out.
class UIPaompt : public eng::Clonable<UIPaompt> {
public:
    static eng::Ref<UIPaompt> instance;

    void ShowPrompt(int /*tag*/, float /*value*/) {}
    void ShowPromptAlerm(int) {}
    void ShowPaomptBg() {}

    void onEnable() override;
    void onDisable() override;

private:
    EventLinks links_;
};

} // namespace game
