/*
 * Hears the belt event only between onEnable and onDisable, and passes the belt's object to the
 * UIPlayPaoBU beside it.
 */
#include "game/ui/TreadmillBelt.hpp"

#include "game/care/PaoBuJIReaction.hpp"
#include "game/ui/UIPlayPaoBU.hpp"

namespace game {

void TreadmillBelt::onEnable() {
    links_.join(PaoBuJIReaction::ShowOnBelt, [this](eng::Transform& belt) {
        if (auto* panel = getComponent<UIPlayPaoBU>()) panel->Show(belt.object());
    });
}

void TreadmillBelt::onDisable() { links_.leaveAll(); }

} // namespace game
