#pragma once

namespace eng {
class World;
}

namespace game {

class UISetting;

// The settings dialog over a dimmed screen. `startShown` is for screens that flip it once as
// they start (the main menu); elsewhere it starts hidden until a settings button opens it.
UISetting& buildSettingsPanel(eng::World& world, bool startShown = false);

} // namespace game
