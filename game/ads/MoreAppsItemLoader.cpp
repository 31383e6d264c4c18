#include "game/ads/MoreAppsItemLoader.hpp"
