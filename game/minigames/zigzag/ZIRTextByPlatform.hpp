#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class UiLabel;
}

namespace game {

// The start prompt in the words of the device it runs on.
class ZIRTextByPlatform : public eng::Clonable<ZIRTextByPlatform> {
public:
    enum class Platform { Computer, Mobile, Console, Other };

    std::string computerText = "CLICK TO START";
    std::string mobileText = "TAP TO START";
    std::string consoleText = "PRESS 'A' TO START";
    eng::Ref<eng::UiLabel> label;
    Platform platform = Platform::Computer; // this build is the desktop one

    void onStart() override;
};

} // namespace game
