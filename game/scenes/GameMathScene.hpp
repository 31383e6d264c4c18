#pragma once

namespace eng {
class World;
}

namespace game {

// "GameMath": the quick math quiz with its menu, play screen, result panel and leave dialog.
void buildGameMathScene(eng::World& world);

} // namespace game
