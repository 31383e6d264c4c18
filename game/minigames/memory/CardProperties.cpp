#include "game/minigames/memory/CardProperties.hpp"
