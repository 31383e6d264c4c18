#pragma once

namespace eng {
class Component;
}

namespace game {
class PlayerInfo;
}

namespace game {

// What a pet gives, whether by a swipe across the dog or a tap on one of its body parts: the
// petted dog gets 5 Happy (a heart floats up over it) and, one second later, the current dog
// is 1 energy lower. The wait runs on `owner`, so it ends with it.
void PetDog(eng::Component& owner, PlayerInfo& petted);

} // namespace game
