#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace game {

class PLayerBase;
class PlayerAniController;

// The camera view's dog: the walk's choice among the owned dogs, playing its
// idles in front of the backdrop.
class ArManager : public eng::Clonable<ArManager> {
public:
    static eng::Ref<ArManager> instance;
    static constexpr float kIdleEvery = 4; // seconds between idles

    std::vector<eng::Ref<PLayerBase>> _player_move;
    std::vector<eng::Ref<PLayerBase>> _player_move_snap;
    eng::Ref<PLayerBase> _current_player;
    eng::Ref<PlayerAniController> _anictl;

    ArManager();
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    void InitPlayerVisible();
    void PlayIdle();
};

} // namespace game
