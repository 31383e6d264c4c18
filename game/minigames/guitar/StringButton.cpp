#include "game/minigames/guitar/StringButton.hpp"
