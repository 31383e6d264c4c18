#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace eng {
class World;
}

namespace game {

// A card at the foot of the screen that tells the player something about their save (it cannot
// be written, another copy of the game holds it) until they tap OK. It stays over every scene
// it is shown on, above everything else.
class SaveNotice : public eng::Clonable<SaveNotice> {
public:
    // Closing the notice quits the game: for a copy that cannot go on.
    bool QuitOnClose = false;

    static SaveNotice& show(eng::World& world, const std::string& text, bool quitOnClose = false);
    void Close();
};

} // namespace game
