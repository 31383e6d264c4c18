#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace game {

// The more-apps list the game ships with, set in the scene: shown until a descriptor has been
// read, and all the page shows while it is offline.
class MoreAppsItemLoader : public eng::Clonable<MoreAppsItemLoader> {
public:
    struct Item {
        std::string AppIcon; // a sprite of the icon atlas
        std::string AppName;
        std::string AppId; // store package id
    };
    std::vector<Item> AndroidApps;
    std::vector<Item> IosApps; // kept for the scene's sake; the page reads AndroidApps
};

} // namespace game
