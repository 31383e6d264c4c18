#pragma once
#include "engine/core/Component.hpp"
#include "game/dog/PlayerAniController.hpp"
#include "game/dog/PlayerInfo.hpp"

namespace game {

// The component every dog carries: its profile and its animation driver, both from the dog's
// own object. Each frame it runs the state check its subclasses fill in.
class PLayerBase : public eng::Clonable<PLayerBase> {
public:
    eng::Ref<PlayerInfo> info;
    eng::Ref<PlayerAniController> m_Animation;

    // The profile, also before onCreate has found it.
    PlayerInfo* profile() { return info ? info.get() : getComponent<PlayerInfo>(); }

    void onCreate() override;
    void onUpdate() override { CheckPlayerState(); }

    virtual void CheckPlayerState() {}
};

} // namespace game
