#include "game/minigames/zigzag/ZIRLockRotation.hpp"
