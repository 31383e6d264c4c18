/*
 * Empty defaults, so a receiver overrides just the events it needs.
 */
#include "game/minigames/breaker/BallHitReceiver.hpp"

namespace game::breaker {

void BallHitReceiver::OnBallHit(Ball&, const eng::Contact2D&) {}
void BallHitReceiver::OnBallLeft(Ball&) {}

} // namespace game::breaker
