#pragma once
#include "engine/core/Component.hpp"
#include "game/frame/EventLinks.hpp"

namespace game {

// The dog panel. It hears of stock and stat changes while it is on show.
class UIPLayer : public eng::Clonable<UIPLayer> {
public:
    static eng::Ref<UIPLayer> instance;

    void ChangeUIItem() {}

    void onEnable() override;
    void onDisable() override;

private:
    EventLinks links_;
};

} // namespace game
