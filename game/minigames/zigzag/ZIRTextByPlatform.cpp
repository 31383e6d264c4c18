/*
 * Picks the prompt for the platform once, at start. Other keeps the text the label already has,
 * and a missing label is skipped.
 */
#include "game/minigames/zigzag/ZIRTextByPlatform.hpp"

#include "engine/ui/UiLabel.hpp"

namespace game {

void ZIRTextByPlatform::onStart() {
    eng::ifLive(label, [this](eng::UiLabel& l) {
        switch (platform) {
        case Platform::Computer: l.text = computerText; break;
        case Platform::Mobile: l.text = mobileText; break;
        case Platform::Console: l.text = consoleText; break;
        case Platform::Other: break;
        }
    });
}

} // namespace game
