#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace game {

// Scene changes for buttons: a scene by name, the current one again, or a web address (shown as
// a notice on this build; links are opened only by the validated link service).
class ZIRLoadLevel : public eng::Clonable<ZIRLoadLevel> {
public:
    void LoadLevel(const std::string& levelName);
    void RestartLevel();
    void OpenURL(const std::string& urlName);
};

} // namespace game
