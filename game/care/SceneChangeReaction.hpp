#pragma once
#include <string>

#include "game/care/BaseReaction.hpp"

namespace game {

// A doorway. A tap sends the current dog there like a resting spot; when it arrives and is
// still the current dog, the scene `SceneToName` loads. Doorways are kept out of the dogs' own
// spots, so an idle dog never changes the scene.
class SceneChangeReaction : public eng::Clonable<SceneChangeReaction, BaseReaction> {
public:
    std::string SceneToName;
    eng::Ref<eng::Object> _face_position; // what the dog turns to on the threshold (none: keeps its heading)

    void onCreate() override;
    void PlayerClick() override;
    void SetPLayerReaction(PLayerBaseAI& dog) override;
    void PLayerReactionEnd(PLayerBaseAI& dog) override;
};

} // namespace game
