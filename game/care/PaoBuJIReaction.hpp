#pragma once
#include "engine/core/Event.hpp"
#include "game/care/BaseReaction.hpp"

namespace game {

// The treadmill. A tap while the player steers the current dog opens the treadmill panel and
// puts the dog on the belt at `_move_position`; at any other time a tap does nothing. The dog
// never walks here by itself.
class PaoBuJIReaction : public eng::Clonable<PaoBuJIReaction, BaseReaction> {
public:
    // The treadmill panel; shown before the belt is asked for, so the panel hears the request.
    eng::Ref<eng::Object> _uipaobuji;
    // Raised with the standing point and heading on the belt; the treadmill panel joins it.
    static inline eng::Event<eng::Transform&> ShowOnBelt;

    void PlayerClick() override;
};

} // namespace game
