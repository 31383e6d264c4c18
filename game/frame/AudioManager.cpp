#include "game/frame/AudioManager.hpp"

namespace game {

eng::Ref<AudioManager> AudioManager::instance;

} // namespace game
