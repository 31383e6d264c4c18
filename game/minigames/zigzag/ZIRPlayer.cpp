#include "game/minigames/zigzag/ZIRPlayer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"

namespace game {

namespace {
// The signed shortest way from a to b, in degrees (-180..180].
float deltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * std::clamp(t, 0.0f, 1.0f); }
} // namespace

void ZIRPlayer::onStart() {
    if (!gameController) gameController = world().findWithTag("GameController");
    if (!soundSource)
        if (eng::Object* s = world().findWithTag(soundSourceTag)) soundSource = s->getComponent<eng::AudioSource>();
}

void ZIRPlayer::onUpdate() {
    if (world().time().timeScale() <= 0 || isVictorious) return;
    const float dt = world().time().delta();
    eng::Transform& t = transform();
    eng::Vec3 euler = t.localEulerAngles();
    const float yaw = euler.y;
    const float remaining = deltaAngle(yaw, turnDirection);
    euler.y = std::fabs(remaining) > kSnapDegrees ? lerpAngle(yaw, turnDirection, dt * turnSpeed) : turnDirection;
    // Lean into the turn: roll toward half of what is left of it.
    euler.z = lerpAngle(euler.z, -remaining * 0.5f, dt * turnSpeed);
    euler.x = 0;
    t.setLocalEulerAngles(euler);
    const eng::Vec3 heading{std::sin(glm::radians(euler.y)), 0, std::cos(glm::radians(euler.y))};
    t.localPosition += heading * (speed * dt);
    for (const auto& wheel : wheels)
        eng::ifLive(wheel, [dt](eng::Object& w) { w.transform().rotate({kWheelDegreesPerSecond * dt, 0, 0}); });
}

void ZIRPlayer::SetTurn(float heading) {
    turnDirection = heading;
    if (soundTurn.empty()) return;
    const int pick = world().random().range(0, static_cast<int>(soundTurn.size()));
    eng::ifLive(soundSource, [&](eng::AudioSource& s) { s.playOneShot(soundTurn[static_cast<std::size_t>(pick)]); });
}

void ZIRPlayer::SetRestartposition(float heading) {
    turnDirection = heading;
    // Back one unit the way it came, whatever the new heading: that takes it off the edge it
    // crashed through. (Stepping sideways instead would leave a car that crashed heading right
    // still on the edge, to crash again the moment it drives on.)
    transform().localPosition += transform().localRotation * eng::Vec3{0, 0, -1};
}

void ZIRPlayer::Die(int /*type*/) {
    eng::ifLive(gameController, [](eng::Object& c) { SendCall(c, "GameOver", 2); });
    if (const eng::Object* effect = deathEffect.get())
        world().instantiate(*effect, transform().position(), eng::Quat{1, 0, 0, 0});
    object().setActive(false);
}

void ZIRPlayer::Victory() { isVictorious = true; }

bool ZIRPlayer::ReceiveCall(std::string_view functionName, float parameter) {
    if (functionName == "SetTurn")
        SetTurn(parameter);
    else if (functionName == "SetRestartposition")
        SetRestartposition(parameter);
    else if (functionName == "Die")
        Die(static_cast<int>(parameter));
    else if (functionName == "Victory")
        Victory();
    else
        return false;
    return true;
}

} // namespace game
