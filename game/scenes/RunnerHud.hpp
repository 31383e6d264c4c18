#pragma once
#include <string>

#include "engine/ui/UiButton.hpp"

namespace eng {
class Object;
class World;
} // namespace eng

namespace game {

class Ace_IngameUiControl;

// A button that tells its handler its name, as the runner's screens take their clicks.
template <class T>
eng::UiButton& wireButton(eng::UiButton& button, T& target, void (T::*handler)(const std::string&),
                          const std::string& name) {
    eng::Ref<T> ref(target);
    button.onClick.add([ref, handler, name] { eng::ifLive(ref, [&](T& t) { (t.*handler)(name); }); });
    return button;
}

// The run's HUD, banners, tutorial, pause menu, continue offer and end screen, on `root`.
Ace_IngameUiControl& buildRunnerHud(eng::World& world, eng::Object& root);

} // namespace game
