#include "game/frame/showRectPosition.hpp"
