#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/care/BaseReaction.hpp"
#include "game/dog/PLayerBaseAI.hpp"

namespace game {

// The living-room dog acting on its own: it idles, walks to a spot of its slot, does what the
// spot asks (eat, drink, rest) and idles again; the player pets it with a swipe and brushes it
// by rubbing. Enabled while the dog acts by itself, disabled while the player steers it or it is
// frozen for the washroom or a talk; enabling keeps the state, so whoever gives control back
// sends it to idle.
class PLayerIndoorAI : public eng::Clonable<PLayerIndoorAI, PLayerBaseAI> {
public:
    eng::Ref<eng::Object> target;
    eng::Ref<BaseReaction> current_reaction;
    eng::Ref<eng::CharacterController> _charactercontroller;
    eng::Ref<eng::UiImage> playertitle;
    eng::AudioClipPtr leftclip, rightclip, backclip, frontclip;
    bool is_run = false;
    eng::Vec2 snap_posA{0}, snap_posB{0};
    float _current_bristles_value = 0;
    eng::Vec3 _position_move_last{0};
    float britlesadd = 0;
    eng::Quat start_r{1, 0, 0, 0}, end_r{1, 0, 0, 0};
    std::vector<eng::Ref<BaseReaction>> _player_allreaction;
    eng::Vec3 _move_begin{0};
    float timechangetitleadd = 0;
    // A heart that floats up over the dog when it is petted (a template; none, no heart).
    eng::Ref<eng::Object> _heart;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    void ChangeToIdle() override;
    void CheckIdle() override;
    void CheckIdleEnd() override;
    void ChangeToMove() override;
    void CheckMove() override;
    void CheckMoveEnd() override;
    void ChangeToSit() override;
    void CheckSit() override;
    void CheckSitEnd() override;
    void ChangeToBristles() override;
    void CheckBristles() override;
    void CheckBristlesEnd() override;
    void ChangeToEatFood() override;
    void CheckEatFood() override;
    void CheckEatFoodEnd() override;
    void ChangeToEatWater() override;
    void CheckEatWater() override;
    void CheckEatWaterEnd() override;
    void ChangeToWash() override;
    void CheckWash() override;
    void CheckWashEnd() override;
    void SetTarget(eng::Transform* target, BaseReaction* reaction, bool is_run) override;
    void PLayerReactionEnd(eng::Transform* face_position) override;

    void SetPlayStandOrSitDown() { ChangeToIdle(); }
    void RandomAction();

    void TouchMoveBegin(eng::Vec3 p);
    void TouchMoveBody(eng::Vec3 p);
    void TouchMoveEnd(eng::Vec3 p);

    // The mood icon's sprite for a Happy value and a random pick (1 to 5 above 50, else 1 to 4).
    static std::string MoodSprite(float happy, int pick);

private:
    void updateMoodIcon();
    void placeMoodIcon();
    void playIdle();
    void finishMeal(bool water);
    // Waits, then runs `then` only if the dog is still in the state it was in when the wait
    // began and still acting on its own.
    eng::Routine afterIfUnchanged(float seconds, void (PLayerIndoorAI::*then)());

    eng::Ref<eng::UiCanvas> canvas_;
    const eng::UiImage* canvasOf_ = nullptr;
};

} // namespace game
