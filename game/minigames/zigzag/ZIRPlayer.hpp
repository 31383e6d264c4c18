#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/minigames/zigzag/ZIRTypes.hpp"

namespace eng {
class AudioSource;
}

namespace game {

// The vehicle: drives forward on its own, swings toward the heading it is given and leans into
// the turn; its wheels roll while it drives. Answers SetTurn, SetRestartposition, Die and Victory by name.
class ZIRPlayer : public eng::Clonable<ZIRPlayer>, public ZIRCallable {
public:
    static constexpr float kSnapDegrees = 5;
    static constexpr float kWheelDegreesPerSecond = 500; // about each wheel's axle, its local x

    eng::Ref<eng::Object> gameController;
    float speed = 0.1f;
    float turnSpeed = 100;
    float turnDirection = 0;
    std::vector<eng::Ref<eng::Object>> wheels;
    eng::Ref<eng::Object> deathEffect;
    std::string animationVictory = "PlayerVictory";
    bool isVictorious = false;
    std::vector<eng::AudioClipPtr> soundTurn;
    std::string soundSourceTag = "GameController";
    eng::Ref<eng::AudioSource> soundSource;

    void SetTurn(float heading);
    void SetRestartposition(float heading);
    void Die(int type);
    void Victory();
    bool ReceiveCall(std::string_view functionName, float parameter) override;

    void onStart() override;
    void onUpdate() override;
};

} // namespace game
